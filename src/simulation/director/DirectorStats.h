#pragma once
// Running totals of the restaurant for tools and balance runs: kept per world, so they add up
// across level restarts. Nothing in play reads them.
#include <cstdint>

#include "engine/scene/WorldSystem.h"

namespace simulation {

struct DirectorStats : public engine::WorldSystem {
  int64_t pedestriansSpawned = 0;  // everyone who appeared on the street, buyers included
  int64_t buyersSpawned = 0;
  int64_t ordersPlaced = 0;
  int64_t ordersServed = 0;
  int64_t coinsEarned = 0;    // what payments added to the balance
  int64_t tapsHeard = 0;      // taps that reached the kitchen (OnTap while not paused)
  double completedAt = -1.0;  // game clock when the level-completion event fired; -1: never
};

}  // namespace simulation
