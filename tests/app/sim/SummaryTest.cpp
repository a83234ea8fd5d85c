// Percentiles over seeds (an unfinished run is +infinity) and what counts as a stall.
#include "app/sim/Summary.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Builds small lists of study runs by hand and checks what SpreadOf, FindStalls, DigestStalls and
// Summarize make of them. MakeRun supplies runs of the greedy strategy on level 1, and a test
// changes the strategy or adds an error afterwards where it needs one. FindStalls goes before
// DigestStalls, which takes both the stalls and the same list of runs, because a stall names its
// run by position in that list.
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(Summary, SpreadInterpolatesAndKeepsUnfinishedRunsUnfinished) {
  struct Case {
    std::vector<double> values;
    double p10, median, p90;
  };
  // The rank is p * (n - 1) over the sorted values: with five values the 10th percentile sits at
  // 0.4, between 1 and 2, which gives 1.4. Between two infinities the result has to stay infinite,
  // as subtracting one from the other would give NaN and fail the comparison.
  const Case cases[] = {
      {{5, 1, 4, 2, 3}, 1.4, 3.0, 4.6},  // order does not matter
      {{7}, 7, 7, 7},
      {{10, 20}, 11, 15, 19},
      {{1, 2, kInf}, 1.2, 2.0, kInf},    // the 90th reaches the unfinished run
      {{1, kInf, kInf}, kInf, kInf, kInf},
      {{}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const sim::Spread s = sim::SpreadOf(c.values);
    EXPECT_DOUBLE_EQ(s.p10, c.p10);
    EXPECT_DOUBLE_EQ(s.median, c.median);
    EXPECT_DOUBLE_EQ(s.p90, c.p90);
  }
}

sim::StudyRun MakeRun(int seed, double completedAt, double nothingFor, double nothingFrom) {
  sim::StudyRun run;
  run.plan.level = 1;
  run.plan.strategy = "greedy";
  run.plan.seed = static_cast<uint64_t>(seed);
  run.plan.limitSeconds = 3600.0;
  run.result.completedAt = completedAt;
  // A negative completedAt marks an unfinished run, which has then played up to the limit of 3600
  // s.
  run.result.gameSeconds = completedAt >= 0.0 ? completedAt : 3600.0;
  run.result.longestNothingAffordable = nothingFor;
  run.result.longestNothingAffordableFrom = nothingFrom;
  return run;
}

TEST(Summary, StallsAreLongWaitsWithNothingToBuyAndUnfinishedRuns) {
  std::vector<sim::StudyRun> runs{MakeRun(1, 900.0, 299.0, 100.0),   // under the threshold
                                  MakeRun(2, 1500.0, 420.0, 600.0),  // finished, but stalled
                                  MakeRun(3, -1.0, 60.0, 30.0)};     // never finished
  runs.push_back(MakeRun(4, -1.0, 0.0, 0.0));
  runs.back().result.error = "the run crashed (signal 11)";
  // The 299 s wait falls short of the 300 s threshold. The run numbers checked below are positions
  // in the list, so 1 is the run with seed 2.
  const std::vector<sim::Stall> stalls = sim::FindStalls(runs, 300.0);
  ASSERT_EQ(stalls.size(), 3u);
  EXPECT_EQ(stalls[0].run, 1u);
  EXPECT_DOUBLE_EQ(stalls[0].at, 600.0);
  EXPECT_EQ(stalls[0].what, "nothing to buy for 7.0 min");
  EXPECT_EQ(stalls[1].run, 2u);
  EXPECT_DOUBLE_EQ(stalls[1].at, 3600.0);
  EXPECT_EQ(stalls[1].what, "not finished within 60.0 min");
  EXPECT_EQ(stalls[2].run, 3u);
  EXPECT_NE(stalls[2].what.find("signal 11"), std::string::npos);
}

TEST(Summary, StallsAreDigestedPerGroupAndKind) {
  std::vector<sim::StudyRun> runs{MakeRun(1, 900.0, 400.0, 700.0), MakeRun(2, -1.0, 650.0, 500.0),
                                  MakeRun(3, 800.0, 10.0, 0.0)};
  runs.push_back(MakeRun(1, -1.0, 0.0, 0.0));
  runs.back().plan.strategy = "saver";
  const std::vector<sim::Stall> stalls = sim::FindStalls(runs, 300.0);
  // The run with seed 2 waits 650 s and never finishes, so it counts once under each kind.
  const std::vector<sim::StallDigest> digests = sim::DigestStalls(runs, stalls);
  ASSERT_EQ(digests.size(), 3u);
  EXPECT_EQ(digests[0].kind, sim::Stall::Kind::NothingToBuy);
  EXPECT_EQ(digests[0].seeds, 2);
  EXPECT_EQ(digests[0].groupRuns, 3);
  EXPECT_DOUBLE_EQ(digests[0].earliestAt, 500.0);
  EXPECT_DOUBLE_EQ(digests[0].longest, 650.0);
  EXPECT_EQ(digests[1].kind, sim::Stall::Kind::Unfinished);
  EXPECT_EQ(digests[1].seeds, 1);
  EXPECT_EQ(digests[2].firstRun, 3u);  // the saver's own group
  EXPECT_EQ(digests[2].groupRuns, 1);
}

TEST(Summary, GroupsBySeedsAndCountsTheFinished) {
  std::vector<sim::StudyRun> runs{MakeRun(1, 600.0, 0, 0), MakeRun(2, 1200.0, 0, 0), MakeRun(3, -1.0, 0, 0)};
  runs.push_back(MakeRun(1, 300.0, 0, 0));
  runs.back().plan.strategy = "saver";
  const std::vector<sim::GroupSummary> groups = sim::Summarize(runs);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].strategy, "greedy");
  EXPECT_EQ(groups[0].runs, 3);
  EXPECT_EQ(groups[0].completed, 2);
  // The times in minutes are 10, 20 and infinity, so the 90th percentile, at rank 1.8, already
  // leans on infinity.
  EXPECT_DOUBLE_EQ(groups[0].completionMinutes.median, 20.0);
  EXPECT_TRUE(std::isinf(groups[0].completionMinutes.p90));
  EXPECT_EQ(groups[1].runs, 1);
  EXPECT_DOUBLE_EQ(groups[1].completionMinutes.median, 5.0);
}

}  // namespace
