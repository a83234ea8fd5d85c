/*
 * Builds a column of developer buttons on a canvas of its own. It first gathers entries, each a
 * label with an action: one per developer command, then two that open screens. A second pass turns
 * each entry into a panel with a button and a text child. The actions look up the director and
 * managers when pressed, because the panel can outlive a level.
 */
#include "app/curbside/DevPanel.h"

#include <functional>
#include <string>
#include <vector>

#include "app/curbside/DevCommands.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "flow/LevelManager.h"
#include "flow/StateManager.h"
#include "simulation/director/Coordinator.h"
#include "ui/UIManager.h"
#include "view/Palette.h"

namespace app {

namespace {

constexpr float kButtonWidth = 300.0f;  // in the canvas's 1080 x 1920 units
constexpr float kButtonHeight = 84.0f;
constexpr float kGap = 14.0f;

engine::RectLayout& AddRect(engine::World& world, const std::string& name,
                            engine::Transform& parent) {
  engine::GameObject& object = world.CreateObject(name, &parent);
  return object.AddComponent<engine::RectLayout>();
}

}  // namespace

void BuildDevPanel(engine::World& world) {
  engine::GameObject& canvasObject = world.CreateObject("DevPanel");
  canvasObject.AddComponent<engine::Canvas>();
  struct Entry {
    std::string label;
    std::function<void()> run;
  };
  std::vector<Entry> entries;
  for (std::string_view label : kDevCommandLabels) {
    // The label is copied into the action, but the world is held by reference and must outlive the
    // button. With no director, or one on its way out, a press does nothing.
    entries.push_back({std::string(label), [&world, command = std::string(label)] {
                         auto* director = world.FindObjectOfType<simulation::Coordinator>();
                         if (director != nullptr && !director->IsBeingDestroyed()) {
                           RunDevCommand(*director, command);
                         }
                       }});
  }
  // The two screens no game event shows yet, so they can be seen and tried.
  entries.push_back({"Reward Screen", [] {
                       game_ui::UIManager* ui = game_ui::UIManager::Instance();
                       const flow::StateManager* state = flow::StateManager::Instance();
                       const flow::LevelManager* levels = flow::LevelManager::Instance();
                       // The screen needs the coin total from StateManager, so without it nothing
                       // is shown. A missing LevelManager only means a reward of 100.
                       if (ui == nullptr || state == nullptr) return;
                       ui->ShowLevelFinishedScreen(
                           state->GetCoins(), levels != nullptr ? levels->rewardCoinCount : 100);
                     }});
  entries.push_back({"Failed Screen", [] {
                       if (game_ui::UIManager* ui = game_ui::UIManager::Instance()) {
                         ui->ShowLevelFailedScreen();
                       }
                     }});
  const float step = kButtonHeight + kGap;
  // Centres the column on the anchor, the middle of the left edge. Seven entries with a step of 98
  // start at y = 294 and end at -294. The two screen entries keep the list from being empty, so
  // size() - 1 cannot wrap.
  float y = 0.5f * step * static_cast<float>(entries.size() - 1);
  for (const Entry& entry : entries) {
    engine::RectLayout& rect = AddRect(world, "Dev " + entry.label, canvasObject.GetTransform());
    rect.anchorMin = rect.anchorMax = engine::Vec2(0, 0.5f);
    rect.pivot = engine::Vec2(0, 0.5f);
    rect.anchoredPosition = engine::Vec2(kGap, y);
    rect.sizeDelta = engine::Vec2(kButtonWidth, kButtonHeight);
    y -= step;
    rect.GetGameObject().AddComponent<engine::Image>().color =
        view::palette::kUiPanelDark.WithAlpha(0.85f).ToVec4();
    auto& button = rect.GetGameObject().AddComponent<engine::Button>();
    engine::RectLayout& textRect = AddRect(world, "Label", rect.GetTransform());
    // Anchors from 0 to 1 tie the label to the whole button, so it needs no size of its own.
    textRect.anchorMin = engine::Vec2(0);
    textRect.anchorMax = engine::Vec2(1);
    auto& text = textRect.GetGameObject().AddComponent<engine::Text>();
    text.text = entry.label;
    text.SetFontSize(34.0f);
    text.color = view::palette::kUiTextLight.ToVec4();
    button.AddClickHandler(entry.run);
  }
}

}  // namespace app
