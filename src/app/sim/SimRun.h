#pragma once
// One balance run: a level played by one strategy at one tap rate from one seed, in this
// process's game (the managers are per process), until the level completes or the game-time
// limit. What the designer reads of it is in RunResult; nothing in it depends on wall time,
// so a run gives the same result wherever and alongside whatever it runs.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/Json.h"

namespace sim {

// Taps per second of game time; kHoldTaps: a finger held on the play area, which taps at the
// game's own hold rate (the level's minTapInterval: as fast as taps gain anything).
inline constexpr double kHoldTaps = -1.0;

struct RunPlan {
  int level = 0;
  std::string strategy = "greedy";  // a strategy's name, or "script:FILE"
  double tapRate = 0.0;
  uint64_t seed = 1;
  double limitSeconds = 3600.0;
  std::filesystem::path contentFolder;  // empty: the build's
  std::filesystem::path dataFolder;     // private to this run
};

struct Purchase {
  double t = 0.0;
  std::string kind;  // an UpgradeKind's name, or "truck" for a segment
  int32_t price = 0;
};

struct Sample {
  double t = 0.0;
  int32_t coins = 0;
  int64_t earned = 0;  // coins paid in since the start
};

struct RunResult {
  std::string error;                  // non-empty: the run could not be played
  std::vector<Purchase> purchases;
  double completedAt = -1.0;          // game seconds; -1: not within the limit
  double gameSeconds = 0.0;           // how far the run went
  double longestWait = 0.0;           // between purchases (the start and the end count)
  double longestWaitFrom = 0.0;       // when that wait began
  double nothingAffordableSeconds = 0.0;
  double longestNothingAffordable = 0.0;  // the longest stretch with nothing to buy
  double longestNothingAffordableFrom = 0.0;
  std::vector<Sample> samples;        // every kSampleSeconds
  std::vector<double> coinsPerMinute;  // earned in each whole game minute
  int64_t ordersServed = 0;
  int64_t coinsEarned = 0;
  int errorLines = 0;
  std::string firstErrorLine;

  bool Completed() const { return completedAt >= 0.0; }
  double NothingAffordableShare() const {
    return gameSeconds > 0.0 ? nothingAffordableSeconds / gameSeconds : 0.0;
  }
};

inline constexpr double kSampleSeconds = 10.0;
// How often a strategy looks at the shop, in game seconds.
inline constexpr double kLookSeconds = 1.0;

// Plays the run in this process. Creates and leaves plan.dataFolder.
RunResult PlayRun(const RunPlan& plan);

nlohmann::ordered_json ToJson(const RunResult& result);
RunResult RunResultFromJson(const nlohmann::ordered_json& json);

}  // namespace sim
