// Tap feedback: an effect in front of the camera under the finger, then the tap event.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/Display.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "support/WorldFixture.h"
#include "ui/TapIndicator.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using game_ui::TapIndicator;

// A main camera up and back, looking down at the street, and an indicator hooked to taps.
class TapIndicatorTest : public testing_support::WorldFixture {
 protected:
  TapIndicatorTest() {
    engine::GameObject& cameraObject = world.CreateObject("Camera");
    cameraObject.GetTransform().SetPosition(Vec3(2, 8, -10));
    cameraObject.GetTransform().LookAt(Vec3(0, 0, 0));
    camera = &cameraObject.AddComponent<engine::Camera>();
    camera->SetMainTag(true);
    indicator = &world.CreateObject("TapIndicator").AddComponent<TapIndicator>();
    indicator->distanceFromCamera = 2.5f;
  }
  void QueueTap(int finger, Vec2 screen) {
    auto& input = world.GetSystem<engine::InputSystem>();
    input.QueueFingerDown(finger, screen);
    input.QueueFingerUp(finger, screen);
  }
  size_t Effects() const { return indicator->GetTransform().Children().size(); }
  // Every tap heard, with where its effect shows on screen (its newest effect's position).
  struct Heard {
    double realClock;
    Vec2 effectOnScreen;
  };
  std::vector<Heard>& ListenAndSubscribe() {
    indicator->AddTapListener([this] {
      const auto& children = indicator->GetTransform().Children();
      const Vec3 screen = children.empty() ? Vec3(-1)
                                           : camera->WorldToScreenPoint(children.back()->Position());
      heard.push_back(Heard{world.GetTime().RealClock(), Vec2(screen)});
    });
    indicator->Subscribe();
    return heard;
  }
  // A button of 100 x 100 pixels at the bottom-left corner.
  engine::Button& AddCornerButton() {
    engine::GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& panel = world.CreateObject("Panel", &canvas.GetTransform());
    auto& rect = panel.AddComponent<engine::RectLayout>();
    rect.anchorMin = rect.anchorMax = Vec2(0, 0);
    rect.pivot = Vec2(0, 0);
    rect.sizeDelta = Vec2(200, 200);
    panel.AddComponent<engine::Image>();
    return panel.AddComponent<engine::Button>();
  }

  std::vector<Heard> heard;

  engine::Camera* camera = nullptr;
  TapIndicator* indicator = nullptr;
};

TEST_F(TapIndicatorTest, BetweenLevelsWithNoCameraATapStillCountsQuietly) {
  int heard = 0;
  indicator->AddTapListener([&] { ++heard; });
  indicator->Subscribe();
  world.Destroy(&camera->GetGameObject());  // a restart: the old level's camera has gone
  RunFrames(1);
  QueueTap(1, Vec2(100, 200));
  RunFrames(1);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(Effects(), 0u);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(TapIndicatorTest, TwoTapsInOneFrameShowTwoEffectsAndRaiseTheEventTwice) {
  int heard = 0;
  indicator->AddTapListener([&] { ++heard; });
  indicator->Subscribe();
  QueueTap(1, Vec2(100, 200));
  QueueTap(2, Vec2(400, 700));
  RunFrames(1);
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(Effects(), 2u);
}

TEST_F(TapIndicatorTest, ACentreTapLandsOnTheViewAxisFacingAsTheCameraDoes) {
  const Vec2 centre = world.GetSystem<engine::Display>().Size() * 0.5f;
  indicator->Tap(centre);
  ASSERT_EQ(Effects(), 1u);
  const engine::Transform& effect = *indicator->GetTransform().Children().front();
  const engine::Transform& eye = camera->GetTransform();
  const Vec3 expected = eye.Position() + eye.Forward() * 2.5f;
  EXPECT_NEAR(glm::distance(effect.Position(), expected), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::abs(glm::dot(effect.Rotation(), eye.Rotation())), 1.0f, 1e-5f);

  // Off centre, it keeps the depth along the view axis and lands under the finger.
  indicator->Tap(Vec2(50, 900));
  const engine::Transform& second = *indicator->GetTransform().Children().back();
  const Vec3 screen = camera->WorldToScreenPoint(second.Position());
  EXPECT_NEAR(screen.x, 50.0f, 1e-2f);
  EXPECT_NEAR(screen.y, 900.0f, 1e-2f);
  EXPECT_NEAR(screen.z, 2.5f, 1e-4f);
}

TEST_F(TapIndicatorTest, WithoutListenersATapStillShowsItsEffectWhichThenClearsItself) {
  indicator->Tap(Vec2(270, 480));
  EXPECT_EQ(Effects(), 1u);
  RunSeconds(1.5);
  EXPECT_EQ(Effects(), 0u) << "the effect removes itself";
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(TapIndicatorTest, TapsOnTheUiAreLeftToTheUi) {
  engine::GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::GameObject& panel = world.CreateObject("Panel", &canvas.GetTransform());
  auto& rect = panel.AddComponent<engine::RectLayout>();
  rect.anchorMin = rect.anchorMax = Vec2(0, 0);
  rect.pivot = Vec2(0, 0);
  rect.sizeDelta = Vec2(200, 200);  // 100 x 100 pixels at the bottom-left
  panel.AddComponent<engine::Image>();
  int heard = 0;
  indicator->AddTapListener([&] { ++heard; });
  indicator->Subscribe();
  QueueTap(0, Vec2(50, 50));
  RunFrames(1);
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(Effects(), 0u);
  QueueTap(0, Vec2(300, 500));
  RunFrames(1);
  EXPECT_EQ(heard, 1);

  // The subscription ends with the indicator.
  world.Destroy(&indicator->GetGameObject());
  RunFrames(1);
  QueueTap(0, Vec2(300, 500));
  RunFrames(1);
  EXPECT_EQ(heard, 1);
}

// A finger held still taps once it can no longer be a tap, then every interval, each tap with
// its effect under the finger; three seconds at the default two-second interval is two taps.
TEST_F(TapIndicatorTest, AFingerHeldStillTapsAtTheHoldRateWithAnEffectUnderIt) {
  std::vector<Heard>& taps = ListenAndSubscribe();
  auto& input = world.GetSystem<engine::InputSystem>();
  const Vec2 finger(300, 500);
  const double down = world.GetTime().RealClock() + step;  // delivered in the next frame
  input.QueueFingerDown(1, finger);
  RunSeconds(3.0);
  input.QueueFingerUp(1, finger);
  RunSeconds(3.0);
  ASSERT_EQ(taps.size(), 2u);
  EXPECT_GT(taps[0].realClock - down, engine::InputSystem::kDefaultTapMaxSeconds);
  EXPECT_LT(taps[0].realClock - down, engine::InputSystem::kDefaultTapMaxSeconds + 2 * step);
  EXPECT_NEAR(taps[1].realClock - taps[0].realClock, TapIndicator::kDefaultHoldTapSeconds,
              step * 1.01);
  for (const Heard& tap : taps) {
    EXPECT_NEAR(tap.effectOnScreen.x, finger.x, 0.05f);
    EXPECT_NEAR(tap.effectOnScreen.y, finger.y, 0.05f);
  }

  // The interval is asked anew: a level tuned to one second holds faster.
  taps.clear();
  indicator->holdTapInterval = [] { return 1.0f; };
  input.QueueFingerDown(2, finger);
  RunSeconds(3.0);
  EXPECT_EQ(taps.size(), 3u) << "at 0.3 s, 1.3 s and 2.3 s";
  EXPECT_TRUE(log.Errors().empty());
}

// Around the tap time a finger is either a tap or the start of a hold, never both.
TEST_F(TapIndicatorTest, AFingerLiftedNearTheTapTimeTapsExactlyOnce) {
  std::vector<Heard>& taps = ListenAndSubscribe();
  auto& input = world.GetSystem<engine::InputSystem>();
  for (int frames = 14; frames <= 24; ++frames) {
    SCOPED_TRACE(frames);
    taps.clear();
    input.QueueFingerDown(1, Vec2(300, 500));
    RunFrames(frames);
    input.QueueFingerUp(1, Vec2(300, 500));
    RunFrames(3);
    EXPECT_EQ(taps.size(), 1u);
  }
}

// A finger the page takes away (hidden mid-press) adds no tap, neither a quick one nor the
// late one of a finger lifted just past the tap time; what its hold tapped before stays.
TEST_F(TapIndicatorTest, ACancelledFingerAddsNoTap) {
  std::vector<Heard>& taps = ListenAndSubscribe();
  auto& input = world.GetSystem<engine::InputSystem>();
  int quiet = 0;
  for (int frames = 1; frames <= 24; ++frames) {
    SCOPED_TRACE(frames);
    taps.clear();
    input.QueueFingerDown(1, Vec2(300, 500));
    RunFrames(frames);
    const size_t held = taps.size();
    input.QueueFingerCancel(1);
    RunFrames(3);
    EXPECT_EQ(taps.size(), held);
    if (held == 0) ++quiet;
  }
  EXPECT_GE(quiet, 17) << "cancels inside the tap time were tried";
}

// Fingers that hold nothing: one that went down on the UI (a button: it is not pressed either),
// and one that strayed past the tap slop (a camera drag), even once it is still again.
TEST_F(TapIndicatorTest, AHoldOnTheUiOrAfterADragTapsNothing) {
  std::vector<Heard>& taps = ListenAndSubscribe();
  engine::Button& button = AddCornerButton();
  int pressed = 0;
  button.AddClickHandler([&pressed] { ++pressed; });
  auto& input = world.GetSystem<engine::InputSystem>();
  input.QueueFingerDown(1, Vec2(50, 50));
  input.QueueFingerDown(2, Vec2(300, 500));
  RunFrames(2);
  input.QueueFingerMove(2, Vec2(360, 500));  // 60 px: a drag
  RunSeconds(3.0);
  input.QueueFingerUp(1, Vec2(50, 50));
  input.QueueFingerUp(2, Vec2(360, 500));
  RunFrames(2);
  EXPECT_TRUE(taps.empty());
  EXPECT_EQ(pressed, 0) << "a held button is not a click";
  EXPECT_EQ(Effects(), 0u);
}

TEST_F(TapIndicatorTest, APopupThatComesUpUnderAHeldFingerTakesItsTapsWhileItIsUp) {
  std::vector<Heard>& taps = ListenAndSubscribe();
  engine::GameObject& popup = AddCornerButton().GetGameObject();
  popup.GetComponent<engine::RectLayout>()->sizeDelta = Vec2(2000, 2000);  // the whole screen
  popup.SetActive(false);
  auto& input = world.GetSystem<engine::InputSystem>();
  input.QueueFingerDown(1, Vec2(50, 50));
  RunSeconds(1.0);
  ASSERT_EQ(taps.size(), 1u);
  popup.SetActive(true);
  RunSeconds(4.0);
  EXPECT_EQ(taps.size(), 1u);
  popup.SetActive(false);
  RunSeconds(2.0);
  EXPECT_EQ(taps.size(), 2u) << "the hold goes on once the popup has gone";
}

}  // namespace
