#pragma once
// The player's saved progress, global to the player rather than per level. Field order is
// the key order of gameStore.json; a default-constructed record is a new game.
#include <cstdint>

namespace flow {

struct GameState {
  int32_t level = 0;
  int32_t coins = 0;
  int32_t chefLevel = 1;
  int32_t machineLevel = 1;
  int32_t incomeLevel = 1;
  int32_t popularityLevel = 0;
  int32_t chef2Level = 0;
  int32_t machine2Level = 0;
  bool hasFinished = false;
  bool musicOn = true;
  bool soundEffectsOn = true;
  bool vibrationOn = true;
  bool termsAccepted = false;
  bool tutorial1Finished = false;
  bool tutorial2Finished = false;

  friend bool operator==(const GameState&, const GameState&) = default;
};

}  // namespace flow
