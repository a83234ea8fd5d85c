/*
 * Keeps the last level and coins pushed in; hiding drops only the shown flag.
 */
#include "ui/InGameScreenState.h"

namespace game_ui {

void InGameScreenState::Show(int levelIndexValue, int totalCoinCountValue) {
  shown = true;
  levelIndex = levelIndexValue;
  totalCoinCount = totalCoinCountValue;
}

void InGameScreenState::Hide() { shown = false; }

}  // namespace game_ui
