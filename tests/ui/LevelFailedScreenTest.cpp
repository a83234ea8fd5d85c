// The failed screen: one pulse and one wobble for its whole life, their timing, the restart
// press, and what destroying it leaves behind.
#include <gtest/gtest.h>

#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "support/WorldFixture.h"
#include "ui/GameControls.h"
#include "ui/LevelFailedScreen.h"

namespace {

using game_ui::LevelFailedScreen;

class LevelFailedScreenTest : public testing_support::WorldFixture {
 protected:
  LevelFailedScreenTest() {
    engine::GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    screen = &LevelFailedScreen::Build(canvas.GetTransform());
  }
  size_t ActiveTweens() { return world.GetSystem<engine::TweenSystem>().ActiveCount(); }
  // The emoji's turn about z, in (-180, 180].
  float EmojiAngle() const {
    const float z = screen->emoji->GetTransform().LocalEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
  }
  // Runs until `seconds` of game time have passed since the screen was shown.
  void RunTo(double seconds) {
    while (world.GetTime().Clock() < seconds - 1e-6) RunFrames(1);
  }

  LevelFailedScreen* screen = nullptr;
};

TEST_F(LevelFailedScreenTest, ShowingTwiceLeavesOnePulseAndOneWobble) {
  screen->Show();
  screen->Show();
  RunFrames(1);
  screen->Hide();
  screen->Show();
  RunFrames(2);
  EXPECT_EQ(ActiveTweens(), 2u);
  EXPECT_TRUE(screen->ButtonPulse().IsActive());
  EXPECT_TRUE(screen->EmojiWobble().IsActive());
}

TEST_F(LevelFailedScreenTest, TheWobbleSwingsSixLegsRestsAndStartsAgain) {
  screen->Show();
  struct Sample {
    double at;
    float angle;
  };
  // One pass: -10 at once, six 0.3 s legs between -10 and +10, a 0.5 s rest, 2.3 s in all.
  for (const Sample& sample :
       {Sample{0.15, 0.0f}, Sample{0.3, 10.0f}, Sample{0.6, -10.0f}, Sample{1.5, 10.0f},
        Sample{1.8, -10.0f}, Sample{2.2, -10.0f}, Sample{2.6, 10.0f}, Sample{4.1, -10.0f}}) {
    RunTo(sample.at);
    EXPECT_NEAR(EmojiAngle(), sample.angle, 0.6f) << "at " << sample.at << " s";
  }
  // The button pulses to 1.2 and back in a second each way.
  EXPECT_GT(screen->button->GetTransform().LocalScale().x, 1.0f);
  EXPECT_LE(screen->button->GetTransform().LocalScale().x, 1.2f + 1e-4f);
}

TEST_F(LevelFailedScreenTest, RestartHidesTheScreenBeforeTheLevelRestarts) {
  int restarts = 0;
  bool visibleAtRestart = true;
  world.GetSystem<game_ui::GameControls>().restartLevel = [&] {
    ++restarts;
    visibleAtRestart = screen->isVisible;
  };
  screen->Show();
  RunFrames(1);
  auto* press = screen->button->GetComponent<engine::Button>();
  ASSERT_NE(press, nullptr);
  EXPECT_TRUE(press->Click());
  EXPECT_EQ(restarts, 1);
  EXPECT_FALSE(visibleAtRestart);
  EXPECT_FALSE(screen->isVisible);
  EXPECT_FALSE(screen->GetGameObject().ActiveSelf());
}

TEST_F(LevelFailedScreenTest, DestroyedDuringTheRestNothingTouchesTheEmojiAgain) {
  screen->Show();
  RunTo(2.0);  // in the rest after the sixth leg
  const engine::Ref<engine::GameObject> emoji = screen->emoji;
  ASSERT_TRUE(screen->EmojiWobble().IsActive());
  world.Destroy(&screen->GetGameObject());
  RunFrames(1);
  EXPECT_FALSE(emoji.Exists());
  EXPECT_EQ(ActiveTweens(), 0u);
  RunSeconds(3.0);  // past where the next pass would have begun; ASan watches the freed emoji
  EXPECT_EQ(ActiveTweens(), 0u);
  EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
