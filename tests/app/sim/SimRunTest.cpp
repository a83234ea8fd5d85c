// One run in this process: purchases are logged whoever makes them, priced from the tables,
// and a run's result survives the trip through JSON that carries it out of its process.
#include "app/sim/SimRun.h"

#include <fstream>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace {

TEST(SimRun, AScriptsPurchasesAreLoggedAtTheirTimeAndPrice) {
  testing_support::TempFolder folder;
  // The corner stall: income's tier 1 costs 20, about a minute's takings; the second buy
  // of the same tier cannot be afforded straight after, so it is refused and not logged.
  std::ofstream(folder / "script.json")
      << R"([{"t": 70, "do": "UpgradeIncome"}, {"t": 70.5, "do": "UpgradeIncome"}])";
  sim::RunPlan plan;
  plan.level = 0;
  plan.strategy = "script:" + (folder / "script.json").string();
  plan.tapRate = 1.0;
  plan.limitSeconds = 80.0;
  plan.dataFolder = folder / "data";
  const sim::RunResult result = sim::PlayRun(plan);
  ASSERT_EQ(result.error, "");
  ASSERT_EQ(result.purchases.size(), 1u);
  EXPECT_EQ(result.purchases[0].kind, "income");
  EXPECT_EQ(result.purchases[0].price, 20);
  EXPECT_NEAR(result.purchases[0].t, 70.0, 0.05);
  EXPECT_FALSE(result.Completed());
  EXPECT_NEAR(result.gameSeconds, 80.0, 0.05);
  // Waits: 70 s to the purchase, then 10 s to the end.
  EXPECT_NEAR(result.longestWait, 70.0, 0.05);
  ASSERT_GE(result.samples.size(), 8u);  // from the first frame, every 10 s
  for (size_t i = 1; i < result.samples.size(); ++i) {
    EXPECT_NEAR(result.samples[i].t - result.samples[i - 1].t, i == 1 ? 10.0 - 1.0 / 60 : 10.0,
                0.02);
  }
  EXPECT_EQ(result.coinsPerMinute.size(), 1u);
  EXPECT_EQ(result.errorLines, 0);
}

TEST(SimRun, UnknownStrategiesAndBadScriptsAreRefusedBeforeTheGameStarts) {
  testing_support::TempFolder folder;
  std::ofstream(folder / "bad.json") << R"([{"t": 1, "do": "Dance"}])";
  sim::RunPlan plan;
  plan.dataFolder = folder / "data";
  plan.strategy = "lucky";
  EXPECT_EQ(sim::PlayRun(plan).error, "no strategy named lucky");
  plan.strategy = "script:" + (folder / "bad.json").string();
  EXPECT_NE(sim::PlayRun(plan).error.find("bad.json"), std::string::npos);
}

TEST(SimRun, AResultRoundTripsThroughJson) {
  sim::RunResult r;
  r.purchases = {{61.25, "chef", 40}, {62.0, "truck", 300}};
  r.completedAt = 901.1 / 3.0;  // not a short decimal: the trip must keep every bit
  r.gameSeconds = 901.1 / 3.0;
  r.longestWait = 61.25;
  r.nothingAffordableSeconds = 12;
  r.samples = {{0.0166, 0, 0}, {10.0, 7, 9}};
  r.coinsPerMinute = {18.0};
  r.coinsEarned = 9;
  r.firstErrorLine = "a line, \"quoted\"";
  r.errorLines = 2;
  const sim::RunResult back = sim::RunResultFromJson(sim::ToJson(r));
  EXPECT_EQ(sim::ToJson(back), sim::ToJson(r));
  EXPECT_EQ(back.completedAt, r.completedAt);
}

}  // namespace
