// The start screen: its labels, its prompt pulse over the screen's life, and its press.
#include <limits>

#include <gtest/gtest.h>

#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "support/WorldFixture.h"
#include "ui/StartScreen.h"

namespace {

using game_ui::StartScreen;

class StartScreenTest : public testing_support::WorldFixture {
 protected:
  StartScreenTest() {
    engine::GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    screen = &StartScreen::Build(canvas.GetTransform());
  }
  float PromptScale() const { return screen->tapToStartContinue->GetTransform().LocalScale().x; }
  size_t ActiveTweens() { return world.GetSystem<engine::TweenSystem>().ActiveCount(); }

  StartScreen* screen = nullptr;
};

TEST_F(StartScreenTest, SetupShowsTheLevelFromOneAndTheCoinsAtOnce) {
  screen->Setup(0, 250);
  screen->Show();
  EXPECT_EQ(screen->levelText->text, "Level 1");
  EXPECT_EQ(screen->coinCountScript->coinText->text, "250");
  EXPECT_FALSE(screen->coinCountScript->IsCounting());
  screen->Setup(11, 7);
  EXPECT_EQ(screen->levelText->text, "Level 12");
  EXPECT_EQ(screen->coinCountScript->coinText->text, "7");
  screen->Setup(std::numeric_limits<int32_t>::max(), 7);  // no wrap at the top of the range
  EXPECT_EQ(screen->levelText->text, "Level 2147483648");
}

TEST_F(StartScreenTest, ThePromptPulsesOnceForTheScreensWholeLife) {
  RunFrames(3);
  EXPECT_EQ(ActiveTweens(), 0u) << "nothing runs before the screen is first shown";
  screen->Show();
  RunSeconds(1.0);
  EXPECT_NEAR(PromptScale(), 1.1f, 1e-3f);
  RunSeconds(0.5);  // half way back: sine in-out is at its middle
  EXPECT_NEAR(PromptScale(), 1.05f, 2e-3f);
  RunSeconds(0.5);
  EXPECT_NEAR(PromptScale(), 1.0f, 1e-3f);

  // Hidden, it keeps pulsing; shown again, it does not start a second pulse.
  screen->Hide();
  RunSeconds(1.0);
  EXPECT_NEAR(PromptScale(), 1.1f, 1e-3f);
  screen->Show();
  RunFrames(2);
  EXPECT_EQ(ActiveTweens(), 1u);
  EXPECT_TRUE(screen->PromptPulse().IsActive());

  world.Destroy(&screen->GetGameObject());
  RunFrames(2);
  EXPECT_EQ(ActiveTweens(), 0u);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(StartScreenTest, APressAnywhereHidesIt) {
  screen->Show();
  RunFrames(1);
  auto* press = screen->GetGameObject().GetComponent<engine::Button>();
  ASSERT_NE(press, nullptr);
  EXPECT_TRUE(press->Click());
  EXPECT_FALSE(screen->isVisible);
  EXPECT_FALSE(screen->GetGameObject().ActiveSelf());
}

}  // namespace
