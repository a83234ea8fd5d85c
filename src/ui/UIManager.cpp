#include "ui/UIManager.h"

namespace game_ui {

void UIManager::Initialize() { canvasActive = true; }

void UIManager::ShowInGameScreen(int levelIndex, int totalCoinCount) {
  inGameScreen.Show(levelIndex, totalCoinCount);
}

void UIManager::HideInGameScreen() { inGameScreen.Hide(); }

void UIManager::HidePopularityBoost() { inGameScreen.HidePopularityBoost(); }

void UIManager::HideTapTutorial() { inGameScreen.HideTapTutorial(); }

}  // namespace game_ui
