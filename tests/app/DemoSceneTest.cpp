/*
 * Checks the demo from outside: by the log lines it writes, the error it returns for broken
 * content, and the summary, whose hash must repeat for the same seed and frame count and differ
 * when either changes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/desktop/DemoScene.h"
#include "support/LogCapture.h"

namespace {

using testing::HasSubstr;

TEST(DemoScene, ChefsQueueWorkTheMachinesAndCarryProductsAway) {
  testing_support::LogCapture log;
  // 1800 frames of 1/60 second, about 30 seconds of game time.
  const app::DemoRun run = app::RunDemo(11, 60 * 30);
  ASSERT_TRUE(run.Ok()) << run.error;
  EXPECT_GE(run.summary.served, 3);
  EXPECT_TRUE(log.Errors().empty());
  // One chef's round, in order: into the line, away with the product, handed over.
  const std::vector<std::string> lines = log.Infos();
  // A miss returns lines.size(), and a search from there misses as well, so the one check on
  // handed covers all three steps and their order.
  auto find = [&](const std::string& text, size_t from) {
    for (size_t i = from; i < lines.size(); ++i) {
      if (lines[i].find(text) != std::string::npos) return i;
    }
    return lines.size();
  };
  const size_t queued = find("Chef 2 queues at Machine", 0);
  const size_t carried = find("Chef 2 carries a Burger away from Machine", queued);
  const size_t handed = find("Chef 2 hands over a Burger", carried);
  EXPECT_LT(handed, lines.size()) << testing::PrintToString(lines);
}

TEST(DemoScene, SameSeedSameRunOtherSeedOtherRun) {
  testing_support::LogCapture log;
  const app::DemoRun a = app::RunDemo(11, 240);
  const app::DemoRun b = app::RunDemo(11, 240);
  const app::DemoRun c = app::RunDemo(12, 240);
  ASSERT_TRUE(a.Ok()) << a.error;
  EXPECT_EQ(a.summary.hash, b.summary.hash);
  EXPECT_NE(a.summary.hash, c.summary.hash);
  EXPECT_NE(a.summary.hash, app::RunDemo(11, 241).summary.hash);
  // The step is a float widened to double, so 240 of them come to slightly more than 4 seconds;
  // comparing with 4.0 would fail.
  EXPECT_DOUBLE_EQ(a.summary.clock, 240 * static_cast<double>(1.0f / 60.0f));
}

TEST(DemoScene, BrokenContentIsOneLineNamingTheFile) {
  testing_support::LogCapture log;
  const app::DemoRun run = app::RunDemo(1, 10, "/nonexistent-content-folder");
  EXPECT_FALSE(run.Ok());
  EXPECT_THAT(run.error, HasSubstr("game.json"));
}

TEST(DemoScene, SummaryIsOneLineWithTheHash) {
  // The values stand in the order they are printed; the hash is padded with zeros to 16 hex
  // digits.
  const std::string line = app::FormatSummary({3, 600, 7, 10.0, 4, 0xabcdef});
  EXPECT_EQ(line,
            "curbside demo: seed=3 frames=600 objects=7 clock=10.000s served=4 "
            "hash=0000000000abcdef");
}

}  // namespace
