// Taps on controls that stand in the world: the ray from the main camera must meet the
// control's box in its own space, a finger that went down on the UI never presses it, and a
// hidden control hears nothing.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/Display.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "support/WorldFixture.h"
#include "truck/TapControl.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class TapControlTest : public testing_support::WorldFixture {
 protected:
  TapControlTest() {
    world.GetSystem<engine::Display>().SetSize({500, 1000});
    engine::GameObject& eye = world.CreateObject("camera");
    camera = &eye.AddComponent<engine::Camera>();
    camera->SetMainTag(true);
    eye.GetTransform().SetPosition({0.0f, 10.0f, -10.0f});
    eye.GetTransform().LookAt({0.0f, 0.0f, 0.0f});
    // Under a turned, stretched parent: the box must follow both.
    engine::GameObject& parent = world.CreateObject("parent");
    parent.GetTransform().SetPosition({2.0f, 0.0f, 1.0f});
    parent.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    parent.GetTransform().SetLocalScale(Vec3(2.0f));
    object = &world.CreateObject("control", &parent.GetTransform());
    object->GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    control = &object->AddComponent<truck::TapControl>();
    control->tapCenter = {0.5f, 0.0f, 0.0f};
    control->tapSize = {0.4f, 0.4f, 0.4f};
    control->onTap = [this] { ++taps; };
  }
  Vec2 ScreenOf(Vec3 world) const {
    const Vec3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
  }
  void Tap(Vec2 at) {
    input.QueueFingerDown(0, at);
    input.QueueFingerUp(0, at);
    RunFrames(1);
  }

  engine::InputSystem& input = world.GetSystem<engine::InputSystem>();
  engine::Camera* camera = nullptr;
  engine::GameObject* object = nullptr;
  truck::TapControl* control = nullptr;
  int taps = 0;
};

TEST_F(TapControlTest, ATapOnTheBoxInTheControlsOwnSpacePressesIt) {
  RunFrames(1);
  // Local (0.5, 0, 0) under the parent's quarter turn and double size: world (2, 2, 0).
  const Vec3 centre = control->GetTransform().TransformPoint(control->tapCenter);
  EXPECT_NEAR(centre.x, 2.0f, 1e-4f);
  EXPECT_NEAR(centre.y, 2.0f, 1e-4f);
  EXPECT_NEAR(centre.z, 0.0f, 1e-4f);
  Tap(ScreenOf(centre));
  EXPECT_EQ(taps, 1);
  // Its own-space size is 0.4, so 0.8 in the world: 0.6 to the side misses.
  Tap(ScreenOf(centre + Vec3(0.6f, 0.0f, 0.0f)));
  Tap(ScreenOf({3.0f, 2.0f, 1.0f}));  // where the box would be without the parent's turn
  EXPECT_EQ(taps, 1);
  // Behind the camera nothing counts, even on the ray's line.
  engine::Ray backwards{camera->GetTransform().Position(),
                        glm::normalize(camera->GetTransform().Position() - centre)};
  EXPECT_FALSE(control->Hits(backwards));
}

TEST_F(TapControlTest, AHiddenControlAndAFingerOnTheUiPressNothing) {
  RunFrames(1);
  const Vec2 at = ScreenOf(control->GetTransform().TransformPoint(control->tapCenter));
  object->SetActive(false);
  Tap(at);
  EXPECT_EQ(taps, 0);
  object->SetActive(true);

  engine::GameObject& canvas = world.CreateObject("canvas");
  canvas.AddComponent<engine::Canvas>().SetReferenceResolution({500, 1000});
  engine::GameObject& panel = world.CreateObject("panel", &canvas.GetTransform());
  auto& layout = panel.AddComponent<engine::RectLayout>();
  layout.anchorMin = layout.anchorMax = layout.pivot = Vec2(0.0f);
  layout.anchoredPosition = at - Vec2(50.0f);
  layout.sizeDelta = {100.0f, 100.0f};
  panel.AddComponent<engine::Image>();
  RunFrames(1);
  Tap(at);
  EXPECT_EQ(taps, 0) << "the panel over the control takes the finger";
  world.Destroy(&panel);
  RunFrames(1);
  Tap(at);
  EXPECT_EQ(taps, 1);
}

TEST_F(TapControlTest, AControlMayRemoveItselfWhenPressed) {
  control->onTap = [this] {
    ++taps;
    world.Destroy(object);
  };
  RunFrames(1);
  Tap(ScreenOf(control->GetTransform().TransformPoint(control->tapCenter)));
  EXPECT_EQ(taps, 1);
  RunFrames(1);
  EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
