#pragma once
// A long run of one level with a random player (taps, purchases, truck segments, restarts),
// checking the game's invariants every game minute: no error line, coins in range and never
// wrapped, agents and objects bounded, and (asked for) memory flat from the second game-hour.
#include <cstdint>
#include <filesystem>
#include <string>

namespace app {

struct SoakOptions {
  int32_t level = 0;
  double hours = 24.0;
  uint64_t seed = 1;
  std::filesystem::path dataFolder;  // a fresh one per run
  bool checkMemory = false;          // meaningful in an optimised build only
};

struct SoakResult {
  // Each invariant that broke, first time only, with the game time; the run goes on to the
  // end either way, so one finding does not hide the others. Empty: all held.
  std::string failure;
  double gameHours = 0.0;
  double wallSeconds = 0.0;
  int64_t ordersServed = 0;
  int64_t purchases = 0;
  int restarts = 0;
  int32_t lowestCoins = 0;
  int32_t highestCoins = 0;
  size_t mostObjects = 0;
  size_t mostCustomers = 0;
  long rssAtHour2Kb = 0;
  long rssAtEndKb = 0;
  bool Ok() const { return failure.empty(); }
};

SoakResult RunSoak(const SoakOptions& options);

}  // namespace app
