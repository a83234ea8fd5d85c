/*
 * Builds a bar along the top of the window with one text label, and keeps that label up to date.
 * BuildGameHud creates the objects once; from then on HudText copies the level and coins from the
 * UIManager's in-game screen state into the label on each Update.
 */
#include "app/curbside/GameHud.h"

#include <string>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"
#include "view/Palette.h"

namespace app {

namespace {

class HudText : public engine::Component {
 public:
  explicit HudText(engine::Text& label) : label(label) {}

  void Update() override {
    engine::Text* text = label.Get();
    const game_ui::UIManager* ui = game_ui::UIManager::Instance();
    // Either can be missing: the label may be gone, or there may be no UIManager yet. The old text
    // then stays.
    if (text == nullptr || ui == nullptr) return;
    const game_ui::InGameScreenState& screen = ui->GetInGameScreen();
    // The level index counts from zero, so index 0 reads "Level 1".
    text->text = "Level " + std::to_string(screen.LevelIndex() + 1) + "     Coins " +
                 std::to_string(screen.TotalCoinCount());
  }

 private:
  engine::Ref<engine::Text> label;
};

}  // namespace

void BuildGameHud(engine::World& world) {
  engine::GameObject& canvasObject = world.CreateObject("GameHud");
  canvasObject.AddComponent<engine::Canvas>();
  engine::GameObject& bar = world.CreateObject("TopBar", &canvasObject.GetTransform());
  auto& barRect = bar.AddComponent<engine::RectLayout>();
  // Both anchors and the pivot sit on the top edge: the bar spans the full width, with no extra
  // from sizeDelta, and hangs 120 units down.
  barRect.anchorMin = engine::Vec2(0, 1);
  barRect.anchorMax = engine::Vec2(1, 1);
  barRect.pivot = engine::Vec2(0.5f, 1);
  barRect.sizeDelta = engine::Vec2(0, 120);
  bar.AddComponent<engine::Image>().color = view::palette::kUiPanelDark.WithAlpha(0.85f).ToVec4();
  engine::GameObject& labelObject = world.CreateObject("Label", &bar.GetTransform());
  auto& labelRect = labelObject.AddComponent<engine::RectLayout>();
  labelRect.anchorMin = engine::Vec2(0);
  labelRect.anchorMax = engine::Vec2(1);
  auto& label = labelObject.AddComponent<engine::Text>();
  label.SetFontSize(56.0f);
  label.color = view::palette::kUiTextLight.ToVec4();
  labelObject.AddComponent<HudText>(label);
}

}  // namespace app
