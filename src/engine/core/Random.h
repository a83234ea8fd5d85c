#pragma once
// The world's seeded generator. Its own algorithm (xoshiro128**, seeded through splitmix64)
// rather than <random>'s distributions, whose output differs between standard libraries:
// the same seed must give the same run on desktop and in the browser.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1);

  void Seed(uint64_t seed);
  uint32_t NextUInt();

  // A float in [min, max]: both ends can come up. Reversed bounds are swapped.
  float Range(float min, float max);
  // An int in [min, max); min when the range is empty.
  int Range(int min, int max);
  // A point in the unit disc, uniform over its area (by rejection: no trigonometry).
  Vec2 InsideUnitCircle();

  // Feeds the generator's state into a running hash, for determinism checks.
  uint64_t StateHash() const;

 private:
  uint32_t state[4];
};

}  // namespace engine
