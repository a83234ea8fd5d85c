// The coin counter: a linear count-up on game time, truncated toward zero, and Setup showing
// a number at once.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "support/WorldFixture.h"
#include "ui/CoinCount.h"

namespace {

using game_ui::CoinCount;

class CoinCountTest : public testing_support::WorldFixture {
 protected:
  CoinCountTest() { counter.coinText = label; }

  int Shown() const { return std::stoi(label.text); }

  engine::GameObject& object = world.CreateObject("Coins");
  engine::Text& label = object.AddComponent<engine::Text>();
  CoinCount& counter = object.AddComponent<CoinCount>();
};

TEST_F(CoinCountTest, CountsTenToThirteenInOrderEachValueOnlyOnceItsFractionHasPassed) {
  counter.Setup(10);
  counter.UpdateCoinCount(13);
  EXPECT_EQ(label.text, "10");  // from the next frame on
  std::vector<int> distinct{Shown()};
  for (int frame = 1; frame <= 40; ++frame) {
    RunFrames(1);
    const double exact = 10.0 + 3.0 * std::min(1.0, frame * (1.0 / 60.0) / 0.5);
    // Away from a whole number, the shown value is the exact one truncated; right on one,
    // float rounding may land either side.
    if (std::fabs(exact - std::round(exact)) > 1e-3) {
      EXPECT_EQ(Shown(), static_cast<int>(exact)) << "frame " << frame;
    }
    if (Shown() != distinct.back()) distinct.push_back(Shown());
  }
  EXPECT_EQ(distinct, (std::vector<int>{10, 11, 12, 13}));
  EXPECT_FALSE(counter.IsCounting());
  EXPECT_EQ(counter.CurrentValue(), 13);
}

TEST_F(CoinCountTest, SetupDuringACountStopsItAndShowsTheNumberAtOnce) {
  counter.Setup(10);
  counter.UpdateCoinCount(1000);
  RunFrames(5);
  ASSERT_TRUE(counter.IsCounting());
  ASSERT_GT(Shown(), 10);
  counter.Setup(7);
  EXPECT_EQ(label.text, "7");
  EXPECT_FALSE(counter.IsCounting());
  RunSeconds(1.0);
  EXPECT_EQ(label.text, "7");
}

TEST_F(CoinCountTest, TheSameTargetAgainKeepsTheFractionAndCountsOnFromWhatIsShown) {
  counter.Setup(10);
  counter.UpdateCoinCount(20);
  RunFrames(15);  // half of 0.5 s
  ASSERT_EQ(counter.CurrentValue(), 15);
  ASSERT_NEAR(counter.UpdateStep(), 0.5f, 1e-4f);

  counter.UpdateCoinCount(20);
  EXPECT_EQ(counter.StartValue(), 15);
  EXPECT_NEAR(counter.UpdateStep(), 0.5f, 1e-4f);
  RunFrames(1);
  // 15 + 5 x (0.5 + 1/30) = 17.67; a plain continuation from 10 would show 15.
  EXPECT_EQ(Shown(), 17);
  RunSeconds(0.5);
  EXPECT_EQ(Shown(), 20);
}

}  // namespace
