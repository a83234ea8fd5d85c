#pragma once
// The start-up scene's authored values: the game manager's developer switches and the level
// manager's reward tuning (carried for the reward screens, which do not exist yet).
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Math.h"

namespace content {

struct StartupSettings {
  bool resetGameStateOnStart = false;
  bool startGameWithSpecialLevel = false;
  int32_t startLevelIndex = 0;
  // A level past the last template costs more: each round through the templates adds this
  // share of every price (0.25: the first repeat costs 1.25x, the next 1.5x, ...).
  float wrappedPriceStep = 0.25f;
  engine::Vec3 confettiSpawnOffset{0.0f, 5.0f, 0.0f};
  float confettiDelay = 1.0f;
  float finishScreenDelay = 2.0f;
  float failedScreenDelay = 1.0f;
  int32_t rewardCoinCount = 100;
};

// A price in round `round` (level index / template count; 0 for the first pass): rounded up,
// never below the authored price, never past the 32-bit range.
inline int32_t WrappedPrice(int32_t price, int32_t round, float step) {
  if (price <= 0 || round <= 0 || !(step > 0.0f)) return price;
  const double scaled = std::ceil(static_cast<double>(price) * (1.0 + double{step} * round));
  const double top = std::numeric_limits<int32_t>::max();
  return scaled >= top ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(scaled);
}

}  // namespace content
