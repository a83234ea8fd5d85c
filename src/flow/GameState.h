#pragma once
// The player's saved progress, global to the player rather than per level. Field order is
// the key order of gameStore.json (the upgrade levels in the kinds' order, each under its
// saved key); a default-constructed record is a new game.
#include <cstdint>

#include "content/UpgradeKind.h"

namespace flow {

struct GameState {
  int32_t level = 0;
  int32_t coins = 0;
  content::PerUpgrade<int32_t> upgradeLevels = content::StartLevels();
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
