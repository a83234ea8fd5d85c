// The headless player: scripted taps reach the director through the input path, and
// developer commands run at their game times on the current level's director.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "session/GameSession.h"
#include "session/HeadlessDriver.h"
#include "simulation/director/DirectorStats.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

class HeadlessDriverTest : public ::testing::Test {
 protected:
  void Start(double tapRate, std::vector<app::DevCommandAt> commands,
             std::vector<app::ScriptAction> script = {}) {
    std::string error;
    session = app::GameSession::Create(app::SessionOptions{3, folder.Path(), {}, -1}, &error);
    ASSERT_NE(session, nullptr) << error;
    driver = &session->World().CreateObject("Driver").AddComponent<app::HeadlessDriver>(
        tapRate, std::move(commands), std::move(script));
  }
  void RunSeconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      session->World().Step(engine::kFixedStep);
    }
  }

  testing_support::LogCapture log;
  testing_support::TempFolder folder;
  std::unique_ptr<app::GameSession> session;
  app::HeadlessDriver* driver = nullptr;
};

TEST_F(HeadlessDriverTest, TapsAtTheGivenRateSpeedTheKitchenUp) {
  Start(2.0, {});
  RunSeconds(0.45);
  EXPECT_EQ(driver->TapsSent(), 0);
  RunSeconds(0.1);
  EXPECT_EQ(driver->TapsSent(), 1);
  RunSeconds(0.5);
  ASSERT_NE(session->Director(), nullptr);
  EXPECT_GT(session->Director()->Speed(), 1.0f);
}

TEST_F(HeadlessDriverTest, DeveloperCommandsRunAtTheirGameTime) {
  Start(0.0, {{"Add Machine", 2.0}, {"Add Chef", 1.0}});
  RunSeconds(0.9);
  ASSERT_NE(session->Director(), nullptr);
  EXPECT_EQ(session->Director()->Chefs().size(), 1u);
  RunSeconds(0.2);
  EXPECT_EQ(session->Director()->Chefs().size(), 2u);
  EXPECT_EQ(session->Director()->Machines().size(), 1u);
  RunSeconds(1.0);
  EXPECT_EQ(session->Director()->Machines().size(), 2u);
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Developer command \"Add Chef\""));
  EXPECT_TRUE(log.Errors().empty());
}

// Two scripted holds at once, on fingers of their own: a tap at 0.3 s and one at 2.3 s each
// (the start screen takes the first tap of the script).
TEST_F(HeadlessDriverTest, AScriptedHoldTapsAtTheGamesHoldRate) {
  Start(0.0, {},
        {{0.5, "tap"}, {1.0, "hold", -1, 3.0}, {1.5, "hold", -1, 3.0}});
  RunSeconds(6.0);
  const auto& stats = session->World().GetSystem<simulation::DirectorStats>();
  EXPECT_EQ(stats.tapsHeard, 4);
  EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
