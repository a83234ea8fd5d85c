// The reward screen: the timing of its sequence frame by frame, small and large rewards, and
// what Setup and Continue cut short.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "support/WorldFixture.h"
#include "ui/GameControls.h"
#include "ui/LevelFinishedScreen.h"

namespace {

using game_ui::LevelFinishedScreen;

class LevelFinishedScreenTest : public testing_support::WorldFixture {
 protected:
  LevelFinishedScreenTest() {
    engine::GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    screen = &LevelFinishedScreen::Build(canvas.GetTransform());
  }
  game_ui::CurrencyCannon& Cannon() { return *screen->currencyCannonScript; }
  game_ui::CoinCount& Counter() { return *screen->coinCountScript; }
  size_t CoinsInFlight() { return Cannon().GetTransform().Children().size(); }

  LevelFinishedScreen* screen = nullptr;
};

TEST_F(LevelFinishedScreenTest, FiresAfterASecondOverASecondThenCountsAtTwoSeconds) {
  screen->Setup(400, 100);
  screen->Show();
  EXPECT_EQ(screen->rewardCoinsText->text, "+100");
  EXPECT_EQ(Counter().coinText->text, "400");
  EXPECT_EQ(screen->NewTotalCoins(), 500);

  int firedFrame = 0;
  int lastCoinFrame = 0;
  int countFrame = 0;
  int doneFrame = 0;
  int previousReleased = 0;
  for (int frame = 1; frame <= 240; ++frame) {
    RunFrames(1);
    if (Cannon().HasStarted() && firedFrame == 0) firedFrame = frame;
    const int released = Cannon().HasStarted() ? 50 - Cannon().RemainingAmmunition() : 0;
    ASSERT_GE(released, previousReleased);
    ASSERT_LE(released - previousReleased, 1) << "at 50 a second a frame releases at most one";
    if (released == 50 && lastCoinFrame == 0) lastCoinFrame = frame;
    if (frame == 90) {
      EXPECT_NEAR(released, 25, 1);
    }
    previousReleased = released;
    if (Counter().IsCounting() && countFrame == 0) countFrame = frame;
    if (Counter().CurrentValue() == 500 && doneFrame == 0) doneFrame = frame;
    if (countFrame == 0) {
      ASSERT_EQ(Counter().coinText->text, "400") << "frame " << frame;
    }
  }
  EXPECT_EQ(firedFrame, 60);
  EXPECT_GE(lastCoinFrame, 119);
  EXPECT_LE(lastCoinFrame, 121);
  EXPECT_EQ(countFrame, 120);
  EXPECT_EQ(doneFrame, 150);
  EXPECT_EQ(Counter().coinText->text, "500");
  // Each coin lives 1.6 s: the last one, released near 2 s, is gone by 3.7 s.
  EXPECT_EQ(CoinsInFlight(), 0u);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(LevelFinishedScreenTest, ARewardOfNothingFiresNoCoinAndDoesNotCount) {
  screen->Setup(400, 0);
  screen->Show();
  EXPECT_EQ(screen->rewardCoinsText->text, "+0");
  for (int frame = 0; frame < 180; ++frame) {
    RunFrames(1);
    ASSERT_EQ(CoinsInFlight(), 0u);
    ASSERT_FALSE(Counter().IsCounting());
  }
  EXPECT_EQ(Counter().coinText->text, "400");
}

TEST_F(LevelFinishedScreenTest, ALargeRewardFiresFiftyCoinsButCountsInFull) {
  screen->Setup(10, 80);
  screen->Show();
  RunSeconds(2.2);
  EXPECT_EQ(Cannon().RemainingAmmunition(), 0);
  EXPECT_EQ(CoinsInFlight(), 50u);  // none has lived 1.6 s yet
  RunSeconds(1.0);
  EXPECT_EQ(Counter().coinText->text, "90");
}

TEST_F(LevelFinishedScreenTest, SetupAgainClearsTheLastShowing) {
  screen->Setup(400, 100);
  screen->Show();
  RunSeconds(1.5);
  ASSERT_GT(CoinsInFlight(), 0u);
  screen->Setup(700, 5);
  RunFrames(1);
  EXPECT_EQ(CoinsInFlight(), 0u) << "coins in flight go at once";
  EXPECT_FALSE(Cannon().HasStarted());
  RunSeconds(2.0);  // the old sequence would have counted to 500 by now
  EXPECT_EQ(Counter().coinText->text, "700");
  EXPECT_EQ(CoinsInFlight(), 0u);
}

TEST_F(LevelFinishedScreenTest, ContinueHidesFirstAndACountNotBegunNeverBegins) {
  int starts = 0;
  bool visibleAtStart = true;
  // Continue asks the game flow for the next level (which saves it, then starts it).
  world.GetSystem<game_ui::GameControls>().takeNextLevel = [&] {
    ++starts;
    visibleAtStart = screen->isVisible;
  };
  screen->Setup(400, 100);
  screen->Show();
  RunSeconds(1.5);
  auto* press = world.FindObjectOfType<engine::Button>();
  ASSERT_NE(press, nullptr);
  EXPECT_TRUE(press->Click());
  EXPECT_EQ(starts, 1);
  EXPECT_FALSE(visibleAtStart);
  // Shown again without a new Setup: the wait starts over and nothing is left counting.
  screen->Show();
  RunSeconds(0.9);
  EXPECT_EQ(Counter().coinText->text, "400");
  EXPECT_FALSE(Counter().IsCounting());
}

}  // namespace
