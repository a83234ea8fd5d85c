// Tap feedback: an effect in front of the camera under the finger, then the tap event.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/Display.h"
#include "engine/input/InputSystem.h"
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

}  // namespace
