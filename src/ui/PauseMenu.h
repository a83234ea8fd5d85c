#pragma once
// The pause menu and the settings panel over the game, and the two corner buttons that open
// them (pause and gear, shown with the in-game screen). While it is open the game is paused
// through the level's director (its clock stops, purchases are refused, sounds pause).
// Menu: Resume, Settings, Quit (only where the game may quit). Settings: the music and sound
// effects toggles each with a volume slider (a bar stepped in tenths by - and +), the
// vibration and reduced motion toggles (all saved at once), the version, and Reset progress
// behind a confirmation.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/GameSettings.h"
#include "ui/InGameScreen.h"
#include "ui/UIScreen.h"

namespace game_ui {

class PauseMenu : public UIScreen {
 public:
  engine::Ref<engine::GameObject> menuPanel;
  engine::Ref<engine::GameObject> settingsPanel;
  engine::Ref<engine::GameObject> confirmPanel;
  engine::Ref<engine::Button> resumeButton;
  engine::Ref<engine::Button> settingsButton;
  engine::Ref<engine::Button> quitButton;
  engine::Ref<engine::Button> musicButton;
  engine::Ref<engine::Button> soundEffectsButton;
  engine::Ref<engine::Button> vibrationButton;
  engine::Ref<engine::Button> reducedMotionButton;
  // The sliders: a bar filled to the level, stepped by the buttons beside it.
  struct Slider {
    engine::Ref<engine::Button> down;
    engine::Ref<engine::Button> up;
    engine::Ref<engine::Image> fill;
    engine::Ref<engine::Text> label;
  };
  Slider musicVolume;
  Slider effectsVolume;
  engine::Ref<engine::Button> resetButton;
  engine::Ref<engine::Button> confirmResetButton;
  engine::Ref<engine::Button> cancelResetButton;
  engine::Ref<engine::Button> backButton;
  engine::Ref<engine::Text> versionText;
  // The corner buttons, on the canvas beside the screens.
  engine::Ref<engine::GameObject> cornerButtons;
  engine::Ref<engine::Button> pauseButton;
  engine::Ref<engine::Button> gearButton;

  // Builds the menu (hidden) and the corner buttons under canvas; they show with `inGame`,
  // and not while one of `covers` (screens drawn over it) shows.
  static PauseMenu& Build(engine::Transform& canvas, InGameScreen& inGame,
                          std::initializer_list<engine::GameObject*> covers = {});

  // Pauses the game and shows the menu, or the settings panel.
  void Open();
  void OpenSettings();
  // Hides everything and lets the game go on.
  void Resume();
  // Escape: opens the menu, or closes it (from the settings, back to the menu first).
  void Back();

  void Toggle(Setting setting);
  // Moves a volume by `steps` tenths, within 0..1.
  void StepVolume(Volume volume, int steps);
  void AskReset();
  void ConfirmReset();
  void CancelReset();
  void Quit();

  bool IsOpen() const { return isVisible; }
  bool IsSettingsShown() const;
  bool IsConfirmShown() const;
  // "Music: On" and the like, as the toggle shows it.
  std::string ToggleLabel(Setting setting) const;
  // "Music 80%", as the slider shows it.
  std::string VolumeLabel(Volume volume) const;

 private:
  void ShowPanel(engine::GameObject* panel);
  void Refresh();
  void PauseGame();

};

// Shrinks a panel (never grows it) so it fits inside its parent with a margin: the menu's
// panels are laid out for an upright phone, and a landscape window is shorter than they are.
class FitInParent : public engine::Component {
 public:
  float margin = 0.04f;  // of the parent's size, on each side

  void LateUpdate() override;
};

// Shows the corner buttons exactly while the in-game screen is up and the menu is not. On a
// holder that stays active, so it runs while the buttons are hidden.
class MenuCorner : public engine::Component {
 public:
  engine::Ref<engine::GameObject> buttons;
  engine::Ref<InGameScreen> inGame;
  engine::Ref<PauseMenu> menu;
  std::vector<engine::Ref<engine::GameObject>> covers;  // screens that hide the buttons

  void LateUpdate() override;
};

}  // namespace game_ui
