#pragma once
// The start-up scene's authored values: the game manager's developer switches and the level
// manager's reward tuning (carried for the reward screens, which do not exist yet).
#include <cstdint>

#include "engine/core/Math.h"

namespace content {

struct StartupSettings {
  bool resetGameStateOnStart = false;
  bool startGameWithSpecialLevel = false;
  int32_t startLevelIndex = 0;
  engine::Vec3 confettiSpawnOffset{0.0f, 5.0f, 0.0f};
  float confettiDelay = 1.0f;
  float finishScreenDelay = 2.0f;
  float failedScreenDelay = 1.0f;
  int32_t rewardCoinCount = 100;
};

}  // namespace content
