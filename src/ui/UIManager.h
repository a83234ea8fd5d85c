#pragma once
// The screen switchboard: the director and the level manager show things only through it.
// For now it forwards to stand-in screens that draw nothing (see InGameScreen.h).
#include "flow/Singleton.h"
#include "ui/InGameScreen.h"

namespace game_ui {

class UIManager : public flow::Singleton<UIManager> {
 public:
  static constexpr const char* kTypeName = "UIManager";

  // Activates the canvas.
  void Initialize() override;

  void ShowInGameScreen(int levelIndex, int totalCoinCount);
  void HideInGameScreen();
  void HidePopularityBoost();
  void HideTapTutorial();

  bool IsCanvasActive() const { return canvasActive; }
  const InGameScreen& GetInGameScreen() const { return inGameScreen; }

 private:
  bool canvasActive = false;
  InGameScreen inGameScreen;
};

}  // namespace game_ui
