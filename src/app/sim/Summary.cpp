/*
 * Turns the raw runs into figures per group, where a group is one combination of level, strategy
 * and tap rate. Summarize collects the samples of each group and reduces them with SpreadOf;
 * FindStalls lists the single runs that went wrong, and DigestStalls folds that list back into
 * groups. Stalls refer to runs by index, so the same vector of runs has to be passed to both stall
 * functions.
 */
#include "app/sim/Summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <tuple>

namespace sim {
namespace {

double At(const std::vector<double>& sorted, double q) {
  // With five values and q 0.9 the position is 3.6: six tenths of the way from the fourth value to
  // the fifth. An empty vector would wrap size() - 1, so SpreadOf returns before calling this.
  const double position = q * static_cast<double>(sorted.size() - 1);
  const auto low = static_cast<size_t>(std::floor(position));
  const double fraction = position - static_cast<double>(low);
  // An exact hit must not look at its neighbour: the median of three values stays finite even when
  // the third is infinite.
  if (fraction == 0.0) return sorted[low];
  const double high = sorted[std::min(low + 1, sorted.size() - 1)];
  // Sorted: an infinite low implies an infinite high, and inf - inf has no meaning.
  if (std::isinf(high)) return high;
  return sorted[low] + (high - sorted[low]) * fraction;
}

std::string Minutes(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f min", seconds / 60.0);
  return text;
}

}  // namespace

Spread SpreadOf(std::vector<double> values) {
  if (values.empty()) return {};
  std::sort(values.begin(), values.end());
  return Spread{At(values, 0.1), At(values, 0.5), At(values, 0.9)};
}

std::string TapLabel(double tapRate) {
  if (tapRate == kHoldTaps) return "hold";
  char text[32];
  std::snprintf(text, sizeof text, "%g", tapRate);
  return text;
}

std::vector<GroupSummary> Summarize(const std::vector<StudyRun>& runs) {
  struct Group {
    GroupSummary summary;
    std::vector<double> completion, wait, nothing, rate;
  };
  std::vector<Group> groups;
  for (const StudyRun& run : runs) {
    const RunPlan& s = run.plan;
    auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
      return std::tie(g.summary.level, g.summary.strategy, g.summary.tapRate) ==
             std::tie(s.level, s.strategy, s.tapRate);
    });
    if (it == groups.end()) {
      groups.push_back(Group{});
      // push_back may move the groups, so the iterator is taken afresh.
      it = groups.end() - 1;
      it->summary.level = s.level;
      it->summary.strategy = s.strategy;
      it->summary.tapRate = s.tapRate;
    }
    ++it->summary.runs;
    const RunResult& r = run.result;
    // A failed run counts in runs and failed, but adds no sample to the spreads.
    if (!r.error.empty()) {
      ++it->summary.failed;
      continue;
    }
    it->summary.completed += r.Completed();
    // One unfinished run among ten puts p90 at position 8.1, between the ninth value and infinity,
    // so p90 is infinite while the median stays finite.
    it->completion.push_back(r.Completed() ? r.completedAt / 60.0
                                           : std::numeric_limits<double>::infinity());
    it->wait.push_back(r.longestWait / 60.0);
    it->nothing.push_back(r.NothingAffordableShare());
    const double minutes = r.gameSeconds / 60.0;
    it->rate.push_back(minutes > 0.0 ? static_cast<double>(r.coinsEarned) / minutes : 0.0);
  }
  std::vector<GroupSummary> out;
  for (Group& g : groups) {
    g.summary.completionMinutes = SpreadOf(g.completion);
    g.summary.longestWaitMinutes = SpreadOf(g.wait);
    g.summary.nothingAffordableShare = SpreadOf(g.nothing);
    g.summary.coinsPerMinute = SpreadOf(g.rate);
    out.push_back(g.summary);
  }
  return out;
}

std::vector<Stall> FindStalls(const std::vector<StudyRun>& runs, double stallSeconds) {
  std::vector<Stall> stalls;
  for (size_t i = 0; i < runs.size(); ++i) {
    const RunResult& r = runs[i].result;
    if (!r.error.empty()) {
      // A run that was not played has no figures to judge, so this is its only stall; a played run
      // can give both kinds below.
      stalls.push_back(Stall{i, Stall::Kind::Failed, "could not be played: " + r.error, 0.0, 0.0});
      continue;
    }
    if (r.longestNothingAffordable > stallSeconds) {
      stalls.push_back(Stall{i, Stall::Kind::NothingToBuy,
                             "nothing to buy for " + Minutes(r.longestNothingAffordable),
                             r.longestNothingAffordableFrom, r.longestNothingAffordable});
    }
    if (!r.Completed()) {
      stalls.push_back(Stall{i, Stall::Kind::Unfinished,
                             "not finished within " + Minutes(runs[i].plan.limitSeconds),
                             r.gameSeconds, 0.0});
    }
  }
  return stalls;
}

std::vector<StallDigest> DigestStalls(const std::vector<StudyRun>& runs,
                                      const std::vector<Stall>& stalls) {
  auto sameGroup = [&runs](size_t a, size_t b) {
    const RunPlan& x = runs[a].plan;
    const RunPlan& y = runs[b].plan;
    return std::tie(x.level, x.strategy, x.tapRate) == std::tie(y.level, y.strategy, y.tapRate);
  };
  std::vector<StallDigest> digests;
  for (const Stall& stall : stalls) {
    auto it = std::find_if(digests.begin(), digests.end(), [&](const StallDigest& d) {
      return d.kind == stall.kind && sameGroup(d.firstRun, stall.run);
    });
    if (it == digests.end()) {
      StallDigest d;
      d.firstRun = stall.run;
      d.kind = stall.kind;
      // Starts from the first stall, as a min against the default 0 would stay 0.
      d.earliestAt = stall.at;
      d.example = stall.what;
      // Counts the runs of the group that did not stall too: 3 unfinished out of 10 seeds give
      // seeds 3 and groupRuns 10.
      for (size_t i = 0; i < runs.size(); ++i) d.groupRuns += sameGroup(i, stall.run);
      it = digests.insert(digests.end(), d);
    }
    ++it->seeds;
    it->earliestAt = std::min(it->earliestAt, stall.at);
    it->longest = std::max(it->longest, stall.length);
  }
  return digests;
}

}  // namespace sim
