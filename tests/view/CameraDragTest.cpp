// Panning: the threshold, following drags, the timed return and re-centring.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/Display.h"
#include "engine/input/InputSystem.h"
#include "engine/render/MotionPreference.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "support/WorldFixture.h"
#include "view/CameraDrag.h"

namespace {

using engine::Vec3;

constexpr Vec3 kRest{0.0f, 15.5f, -24.5f};

class CameraDragTest : public testing_support::WorldFixture {
 protected:
  CameraDragTest() {
    auto& object = world.CreateObject("camera");
    object.GetTransform().SetPosition(kRest);
    object.GetTransform().SetLocalEulerAngles({30, 0, 0});
    auto& camera = object.AddComponent<engine::Camera>();
    camera.SetMainTag(true);
    drag = &object.AddComponent<view::CameraDrag>();
    RunFrames(1);  // Start: takes the rest position
  }

  Vec3 CameraPosition() const { return drag->GetTransform().Position(); }

  view::CameraDrag* drag = nullptr;
};

TEST_F(CameraDragTest, ARestingCameraStartsMovingOnlyFromTheThreshold) {
  struct Case {
    float deltaX;
    bool starts;
  };
  for (const Case c : {Case{0.1f, false}, Case{-0.19f, false}, Case{0.2f, true}, Case{-0.2f, true},
                       Case{1.0f, true}}) {
    view::CameraDrag& fresh = world.CreateObject("other").AddComponent<view::CameraDrag>();
    RunFrames(1);
    fresh.Drag({c.deltaX, 0, 0});
    EXPECT_EQ(fresh.IsMoving(), c.starts) << c.deltaX;
    EXPECT_FLOAT_EQ(fresh.TargetPosition().x, c.starts ? -c.deltaX : 0.0f) << c.deltaX;
    EXPECT_EQ(fresh.ResetRoutine().IsNone(), !c.starts) << c.deltaX;
  }
}

TEST_F(CameraDragTest, OnceDraggingEverySmallEventCountsUntilRest) {
  drag->Drag({0.5f, 0, 0});
  drag->Drag({0.05f, 0, 0});
  EXPECT_FLOAT_EQ(drag->TargetPosition().x, -0.55f);
  RunSeconds(1.0);  // 0.55 units at 3 per second: arrived
  EXPECT_FALSE(drag->IsMoving());
  EXPECT_EQ(CameraPosition(), drag->TargetPosition());
  drag->Drag({0.05f, 0, 0});  // at rest again: below the threshold
  EXPECT_FLOAT_EQ(drag->TargetPosition().x, -0.55f);
}

TEST_F(CameraDragTest, FollowsAgainstTheFingerAtMoveSpeedAndKeepsHeightAndDepth) {
  drag->Drag({-2.0f, 5.0f, -7.0f});
  EXPECT_EQ(drag->TargetPosition(), Vec3(2.0f, kRest.y, kRest.z));
  RunFrames(30);  // half a second at 3 units per second
  EXPECT_NEAR(CameraPosition().x, 1.5f, 1e-4f);
  EXPECT_TRUE(drag->IsMoving());
  RunFrames(10);
  EXPECT_EQ(CameraPosition(), Vec3(2.0f, kRest.y, kRest.z));  // lands exactly, no overshoot
  EXPECT_FALSE(drag->IsMoving());
}

TEST_F(CameraDragTest, ReturnsToRestResetDurationAfterTheLastDrag) {
  drag->Drag({-1.5f, 0, 0});
  RunSeconds(2.9);
  EXPECT_FALSE(drag->IsReseting());
  EXPECT_FLOAT_EQ(CameraPosition().x, 1.5f);
  RunSeconds(0.2);  // the wait ends at 3 s
  EXPECT_TRUE(drag->IsReseting());
  EXPECT_EQ(drag->TargetPosition(), kRest);
  EXPECT_GT(CameraPosition().x, 0.0f);  // homeward at resetSpeed, not there yet
  EXPECT_LT(CameraPosition().x, 1.5f);
  RunSeconds(0.5);
  EXPECT_EQ(CameraPosition(), kRest);
  EXPECT_FALSE(drag->IsReseting());
  EXPECT_FALSE(drag->IsRoutineRunning(drag->ResetRoutine()));
}

TEST_F(CameraDragTest, ADragDuringTheReturnCancelsItAndWaitsAfresh) {
  drag->Drag({-3.0f, 0, 0});
  RunSeconds(3.2);  // returning
  ASSERT_TRUE(drag->IsReseting());
  const float x = CameraPosition().x;
  drag->Drag({0.01f, 0, 0});  // it came to rest before the return: small events wake nothing
  EXPECT_TRUE(drag->IsReseting());
  drag->Drag({0.5f, 0, 0});
  EXPECT_FALSE(drag->IsReseting());
  EXPECT_TRUE(drag->IsMoving());
  EXPECT_FLOAT_EQ(drag->TargetPosition().x, -0.5f);  // from the rest target it had
  RunSeconds(2.5);
  EXPECT_EQ(CameraPosition(), drag->TargetPosition());
  EXPECT_LT(CameraPosition().x, x);
  drag->Drag({-1.0f, 0, 0});  // resting: a full-size drag restarts the 3 s wait
  RunSeconds(2.9);
  EXPECT_FALSE(drag->IsReseting());
  RunSeconds(0.2);
  EXPECT_TRUE(drag->IsReseting());
}

TEST_F(CameraDragTest, SetTargetPositionMovesTheRestAndLeavesTheWaitAlone) {
  drag->Drag({-1.0f, 0, 0});
  const engine::RoutineHandle wait = drag->ResetRoutine();
  drag->SetTargetPosition(4.0f);
  EXPECT_EQ(drag->DefaultPosition(), Vec3(4.0f, kRest.y, kRest.z));
  EXPECT_TRUE(drag->IsReseting());
  EXPECT_TRUE(drag->IsMoving());
  EXPECT_TRUE(drag->IsRoutineRunning(wait));
  RunSeconds(1.0);  // on its way at resetSpeed
  EXPECT_NEAR(CameraPosition().x, 3.0f, 0.06f);
  RunSeconds(3.0);  // the old wait ends and sends the camera to the new rest: no change
  EXPECT_EQ(CameraPosition(), Vec3(4.0f, kRest.y, kRest.z));
}

// With less motion asked for, the moves the game makes (a new rest, the return after a drag)
// are cuts; the player's own drag still follows the finger.
TEST_F(CameraDragTest, ReducedMotionCutsTheGamesMovesButNotTheDrag) {
  world.GetSystem<engine::MotionPreference>().setting = true;
  drag->SetTargetPosition(4.0f);
  RunFrames(1);
  EXPECT_EQ(CameraPosition(), Vec3(4.0f, kRest.y, kRest.z));
  drag->Drag({-1.0f, 0, 0});
  RunFrames(1);
  EXPECT_GT(CameraPosition().x, 4.0f);
  EXPECT_LT(CameraPosition().x, 5.0f) << "a drag eases after the finger as ever";
  int frames = 0;
  while (!drag->IsReseting() && frames++ < 600) RunFrames(1);
  ASSERT_TRUE(drag->IsReseting()) << "the return after the drag began";
  EXPECT_GT(CameraPosition().x, 4.5f);
  RunFrames(1);
  EXPECT_EQ(CameraPosition(), Vec3(4.0f, kRest.y, kRest.z)) << "the return is a cut";
}

TEST_F(CameraDragTest, SpeedsFollowTheState) {
  drag->moveSpeed = 1.0f;
  drag->resetSpeed = 4.0f;
  drag->Drag({-10.0f, 0, 0});
  RunSeconds(1.0);
  EXPECT_NEAR(CameraPosition().x, 1.0f, 0.02f);  // dragging: moveSpeed
  drag->SetTargetPosition(10.0f);
  RunSeconds(1.0);
  EXPECT_NEAR(CameraPosition().x, 5.0f, 0.1f);  // returning: resetSpeed
}

TEST_F(CameraDragTest, APausedGameFreezesTheCameraAndTheWait) {
  drag->Drag({-1.0f, 0, 0});
  world.SetTimeScale(0.0f);
  RunSeconds(10.0);
  EXPECT_EQ(CameraPosition(), kRest);
  EXPECT_FALSE(drag->IsReseting());
  world.SetTimeScale(1.0f);
  RunSeconds(3.1);
  EXPECT_TRUE(drag->IsReseting());
}

// Real fingers through the input system: the scene follows the finger, UI fingers do not pan.
class CameraDragInputTest : public CameraDragTest {
 protected:
  CameraDragInputTest() {
    world.GetSystem<engine::Display>().SetSize({500, 1000});
    auto& canvas = world.CreateObject("canvas").AddComponent<engine::Canvas>();
    canvas.SetReferenceResolution({500, 1000});
    auto& panel = world.CreateObject("panel", &canvas.GetGameObject().GetTransform());
    auto& layout = panel.AddComponent<engine::RectLayout>();
    layout.anchorMin = layout.anchorMax = layout.pivot = engine::Vec2(0.0f);
    layout.sizeDelta = {500, 200};  // a strip of buttons along the bottom
    panel.AddComponent<engine::Image>();
  }

  void Swipe(engine::Vec2 from, float dx) {
    input.QueueFingerDown(7, from);
    input.QueueFingerMove(7, from + engine::Vec2(dx * 0.5f, 0));
    input.QueueFingerMove(7, from + engine::Vec2(dx, 0));
    input.QueueFingerUp(7, from + engine::Vec2(dx, 0));
    RunFrames(1);
  }

  engine::InputSystem& input = world.GetSystem<engine::InputSystem>();
};

TEST_F(CameraDragInputTest, AFingerOnThePlayAreaPansAgainstItsMovement) {
  Swipe({100, 600}, 200);
  EXPECT_TRUE(drag->IsMoving());
  EXPECT_LT(drag->TargetPosition().x, -0.5f);  // finger to the right, camera to the left
  EXPECT_EQ(drag->TargetPosition().y, kRest.y);
  EXPECT_EQ(drag->TargetPosition().z, kRest.z);
}

TEST_F(CameraDragInputTest, AFingerThatWentDownOnTheUiDoesNotPan) {
  Swipe({100, 100}, 300);  // starts on the panel, ends above it
  EXPECT_FALSE(drag->IsMoving());
  EXPECT_EQ(drag->TargetPosition(), kRest);
}

TEST_F(CameraDragInputTest, ADisabledDragHearsNothing) {
  drag->SetEnabled(false);
  Swipe({100, 600}, 200);
  EXPECT_FALSE(drag->IsMoving());
}

}  // namespace
