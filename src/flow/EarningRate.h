#pragma once
// How fast a level earns at given upgrades with nobody at the screen: the level is built in a
// world of its own from its template, the saved upgrade levels and the truck's segments, and
// played headless for a few game minutes without taps or boosts. The coins paid per game
// second, after a warm-up (the first buyers are still walking up), are the rate.
//
// Simulated rather than measured from play: a measure of the player's own session mixes in
// taps and boosts, lags behind every purchase, and has nothing to go on at a cold start; the
// simulation is the stall's real rate at its present upgrades, the same every time (a fixed
// seed), and costs a fraction of a second, run only when there is time away to pay for.
#include <cstdint>

#include "engine/scene/Prefab.h"
#include "simulation/director/ProgressStore.h"
#include "truck/TruckProgress.h"

namespace flow {

struct EarningRun {
  static constexpr double kWarmUpSeconds = 60.0;
  static constexpr double kMeasuredSeconds = 300.0;
  static constexpr uint64_t kSeed = 1;
};

// Coins per game second; 0 when the level earns nothing (no chef, no machine).
double SimulateEarningRate(const engine::Prefab& level, const simulation::ProgressStore& levels,
                           const truck::TruckRecord& truck);

}  // namespace flow
