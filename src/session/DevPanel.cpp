/*
 * Builds a column of buttons on its own canvas that run the developer commands and open two result
 * screens. It first collects the rows in a list, then measures the whole column, and then creates
 * the objects from the top down. The click handlers look up the director, truck or screens when
 * pressed, not when the panel is built, so a press with none present changes nothing. Whether the
 * panel may exist at all is left to the caller.
 */
#include "session/DevPanel.h"

#include <functional>
#include <string>
#include <vector>

#include "content/Palette.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "flow/LevelManager.h"
#include "flow/StateManager.h"
#include "session/DevCommands.h"
#include "simulation/director/Coordinator.h"
#include "simulation/director/CurrentDirector.h"
#include "ui/UIManager.h"

namespace app {

namespace {

constexpr float kButtonWidth = 300.0f;  // in the canvas's 1080 x 1920 units
constexpr float kButtonHeight = 84.0f;
constexpr float kHeadingHeight = 48.0f;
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
  // A row without `run` is a heading over the group that follows it. Objects are named by
  // the command-line name, as the truck's labels repeat the director's.
  struct Entry {
    // label must stay declared before name: members are initialised in this order, and name copies
    // label when a row gives no name of its own.
    std::string label;
    std::function<void()> run;
    std::string name = label;
  };
  std::vector<Entry> entries;
  for (std::string_view label : kDevCommandLabels) {
    // The handler holds the world by reference, so the world has to outlive it; the label is
    // copied into the handler.
    entries.push_back({std::string(label), [&world, command = std::string(label)] {
                         auto* director = world.GetSystem<simulation::CurrentDirector>().Get();
                         if (director != nullptr) {
                           RunDevCommand(*director, command);
                         }
                       }});
  }
  // The empty function is what marks this row as a heading, both for its height and for leaving
  // out the button.
  entries.push_back({"Truck", {}, "Heading Truck"});
  for (std::string_view label : kTruckCommandLabels) {
    entries.push_back({std::string(label),
                       [&world, command = std::string(label)] { RunTruckCommand(world, command); },
                       std::string(kTruckCommandPrefix) + std::string(label)});
  }
  // The two screens no game event shows yet, so they can be seen and tried.
  entries.push_back({"Reward Screen", [] {
                       game_ui::UIManager* ui = game_ui::UIManager::Instance();
                       const flow::StateManager* state = flow::StateManager::Instance();
                       const flow::LevelManager* levels = flow::LevelManager::Instance();
                       if (ui == nullptr || state == nullptr) return;
                       // The coins come from the current state; the reward falls back to 100 when
                       // there is no level manager.
                       ui->ShowLevelFinishedScreen(
                           state->GetCoins(), levels != nullptr ? levels->rewardCoinCount : 100);
                     }});
  entries.push_back({"Failed Screen", [] {
                       if (game_ui::UIManager* ui = game_ui::UIManager::Instance()) {
                         ui->ShowLevelFailedScreen();
                       }
                     }});
  const auto height = [](const Entry& entry) { return entry.run ? kButtonHeight : kHeadingHeight; };
  // Starts one gap below zero because the loop adds a gap per row, while there is one gap fewer
  // than rows. Ten buttons, one heading and ten gaps make 840 + 48 + 140 = 1028, so top starts at
  // 514.
  float total = -kGap;
  for (const Entry& entry : entries) total += height(entry) + kGap;
  float top = 0.5f * total;  // the column is centred on the left edge
  for (const Entry& entry : entries) {
    const bool heading = !entry.run;
    engine::RectLayout& rect = AddRect(world, "Dev " + entry.name, canvasObject.GetTransform());
    rect.anchorMin = rect.anchorMax = engine::Vec2(0, 0.5f);
    // The pivot is the row's top-left corner, so top is the row's upper edge and the next row
    // starts its height plus a gap lower: 514, then 416.
    rect.pivot = engine::Vec2(0, 1.0f);
    rect.anchoredPosition = engine::Vec2(kGap, top);
    rect.sizeDelta = engine::Vec2(kButtonWidth, height(entry));
    top -= height(entry) + kGap;
    // A heading is a lighter strip with no button.
    rect.GetGameObject().AddComponent<engine::Image>().color =
        content::palette::kUiPanelDark.WithAlpha(heading ? 0.55f : 0.85f).ToVec4();
    if (!heading) rect.GetGameObject().AddComponent<engine::Button>().AddClickHandler(entry.run);
    engine::RectLayout& textRect = AddRect(world, "Label", rect.GetTransform());
    // Anchors at 0 and 1 tie the label to opposite corners of its row, so it follows the row's
    // size.
    textRect.anchorMin = engine::Vec2(0);
    textRect.anchorMax = engine::Vec2(1);
    auto& text = textRect.GetGameObject().AddComponent<engine::Text>();
    text.text = entry.label;
    text.SetFontSize(heading ? 30.0f : 34.0f);
    text.color = content::palette::kUiTextLight.ToVec4();
  }
}

}  // namespace app
