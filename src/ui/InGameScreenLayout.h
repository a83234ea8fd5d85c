#pragma once
// Lays the in-game screen out for the window's shape: upright, the upgrade buttons fill a
// bottom strip in two rows of three; in a wide window they move to a right-hand column, two
// wide and three high. Either way the boost button sits on the kitchen's side of the panel
// (top row upright, left column wide), so the upgrade hint's arrow reaches it from the play
// area. While the screen is shown in a wide window, the play area is the display's view
// area: the camera frames the kitchen in what the button column leaves free.
#include <array>

#include "content/UpgradeKind.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectLayout.h"

namespace game_ui {

class InGameScreenLayout : public engine::Component {
 public:
  static constexpr float kTopBarHeight = 160.0f;
  static constexpr float kMargin = 20.0f;
  static constexpr float kPanelHeight = 540.0f;  // upright: two rows
  static constexpr float kPanelWidth = 680.0f;   // wide: two columns
  static constexpr float kCellGap = 16.0f;

  // One per upgrade kind, in the kinds' order: rows of three as the player reads them upright
  // (chef, machine, income; then boost, chef merge, machine merge).
  std::array<engine::Ref<engine::RectLayout>, content::kUpgradeKindCount> cells;
  engine::Ref<engine::RectLayout> upgradePanel;
  // What the buttons leave free below the top strip: the countdown and the tap hint sit in it.
  engine::Ref<engine::RectLayout> playArea;
  // The upgrade hint's parts, inside the upgrade panel.
  engine::Ref<engine::RectLayout> hintFrame;
  engine::Ref<engine::RectLayout> hintBubble;
  engine::Ref<engine::RectLayout> hintShaftUp;
  engine::Ref<engine::RectLayout> hintShaftAcross;
  engine::Ref<engine::RectLayout> hintHead;
  engine::Ref<engine::RectLayout> hintHeadLower;  // the chevron's second arm

  void Awake() override { Refresh(); }
  void Update() override { Refresh(); }
  // A hidden screen covers nothing: the whole screen is the view again.
  void OnDisable() override;

  // Lays everything out for one shape now.
  void Apply(bool wide);
  bool IsWide() const { return shape == 1; }

 private:
  // Follows the display's aspect (a change of shape lays the screen out again) and hands the
  // play area to the display.
  void Refresh();

  int shape = -1;  // none yet
};

}  // namespace game_ui
