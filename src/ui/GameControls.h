#pragma once
// What the screens' buttons ask of the game flow above them: restart the level, or start the
// last unlocked level. The game manager fills these in when it starts; unset, a press does
// nothing.
#include <functional>

#include "engine/scene/WorldSystem.h"

namespace game_ui {

struct GameControls : public engine::WorldSystem {
  std::function<void()> restartLevel;
  std::function<void()> startGame;
  // A finished level's way on: the reward screen, then the next level.
  std::function<void()> offerNextLevel;
  std::function<void()> takeNextLevel;

  void RestartLevel() const {
    if (restartLevel) restartLevel();
  }
  void StartGame() const {
    if (startGame) startGame();
  }
  void OfferNextLevel() const {
    if (offerNextLevel) offerNextLevel();
  }
  void TakeNextLevel() const {
    if (takeNextLevel) takeNextLevel();
  }
};

}  // namespace game_ui
