#pragma once
// What a designer reads first: per level, strategy and tap rate, the spread over seeds of the
// completion time, the longest wait and the share of time with nothing to buy; and the runs
// that stalled (nothing to buy for longer than the threshold, or not finished in time).
#include <cstdint>
#include <string>
#include <vector>

#include "app/sim/Study.h"

namespace sim {

// Percentiles by linear interpolation between order statistics; an unfinished run counts as
// +infinity, so a percentile that reaches one reads as "not finished".
struct Spread {
  double p10 = 0.0;
  double median = 0.0;
  double p90 = 0.0;
};
Spread SpreadOf(std::vector<double> values);

std::string TapLabel(double tapRate);

struct GroupSummary {
  int level = 0;
  std::string strategy;
  double tapRate = 0.0;
  int runs = 0;
  int completed = 0;
  int failed = 0;  // runs that could not be played
  Spread completionMinutes;
  Spread longestWaitMinutes;
  Spread nothingAffordableShare;
  Spread coinsPerMinute;  // over the whole run
};

// Groups in the order the runs first appear.
std::vector<GroupSummary> Summarize(const std::vector<StudyRun>& runs);

struct Stall {
  enum class Kind : uint8_t { NothingToBuy, Unfinished, Failed };
  size_t run = 0;  // index into the runs
  Kind kind = Kind::NothingToBuy;
  std::string what;
  double at = 0.0;      // game seconds the stall began
  double length = 0.0;  // how long nothing could be bought; 0 for the other kinds
};

std::vector<Stall> FindStalls(const std::vector<StudyRun>& runs, double stallSeconds);

// The stalls of one kind in one group (level, strategy, tap rate): how many seeds, the
// earliest start and the longest stretch, so a designer reads one line, not one per seed.
struct StallDigest {
  size_t firstRun = 0;  // a run of the group, for its level, strategy and tap rate
  Stall::Kind kind = Stall::Kind::NothingToBuy;
  int seeds = 0;
  int groupRuns = 0;
  double earliestAt = 0.0;
  double longest = 0.0;
  std::string example;  // the first stall's text
};

std::vector<StallDigest> DigestStalls(const std::vector<StudyRun>& runs,
                                      const std::vector<Stall>& stalls);

}  // namespace sim
