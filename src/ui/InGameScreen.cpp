#include "ui/InGameScreen.h"

namespace game_ui {

void InGameScreen::Show(int levelIndexValue, int totalCoinCountValue) {
  shown = true;
  levelIndex = levelIndexValue;
  totalCoinCount = totalCoinCountValue;
}

void InGameScreen::Hide() { shown = false; }

}  // namespace game_ui
