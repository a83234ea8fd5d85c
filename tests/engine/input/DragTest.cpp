// Drags: once a finger leaves the tap slop, its moves are reported in world units through
// the main camera.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "engine/camera/Camera.h"

namespace {

using engine::Finger;
using engine::Vec2;
using engine::Vec3;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class DragTest : public input_test::InputFixture {
 protected:
  void RecordDrags(float depth) {
    input.SubscribeDrag(depth, [this](const Finger& finger, Vec3 world) {
      char line[96];
      std::snprintf(line, sizeof line, "drag %d (%.2f,%.2f,%.2f)%s", finger.id, world.x, world.y,
                    world.z, finger.isOverUi ? " ui" : "");
      journal.emplace_back(line);
    });
  }
  // At depth 10 a 90 degree camera sees 20 units over the 1000 pixel screen: 50 px a unit.
  engine::Camera& MakeMainCamera() {
    auto& camera = world.CreateObject("camera").AddComponent<engine::Camera>();
    camera.SetFieldOfView(90.0f);
    camera.SetMainTag(true);
    return camera;
  }
};

TEST_F(DragTest, MovesPastTheTapSlopAreDragsInWorldUnits) {
  MakeMainCamera().GetTransform().SetPosition({5, 3, -10});  // where it stands does not matter
  RecordDrags(10.0f);
  RecordTaps();
  bool draggingAtUp = false;
  input.SubscribeFingerUp([&](const Finger& f) { draggingAtUp = f.isDragging; });

  input.QueueFingerDown(0, {100, 100});
  input.QueueFingerMove(0, {104, 100});  // inside the 10 px slop: not a drag yet
  input.QueueFingerMove(0, {125, 100});  // out of it: this move is the first drag
  input.QueueFingerMove(0, {125, 100});  // no movement, no drag
  input.QueueFingerMove(0, {175, 150});
  RunFrames(1);
  input.QueueFingerUp(0, {175, 150});
  RunFrames(1);
  EXPECT_THAT(journal, ElementsAre("drag 0 (0.42,0.00,0.00)", "drag 0 (1.00,1.00,0.00)"));
  EXPECT_TRUE(draggingAtUp);
}

TEST_F(DragTest, ADragIsMeasuredAtTheDepthItWasAskedFor) {
  MakeMainCamera();
  RecordDrags(20.0f);
  MakePanel("panel", {0, 0}, {50, 50});
  input.QueueFingerDown(2, {25, 25});  // starts on the UI
  input.QueueFingerMove(2, {75, 25});
  RunFrames(1);
  EXPECT_THAT(journal, ElementsAre("drag 2 (2.00,0.00,0.00) ui"))
      << "a drag that started on the UI is reported too; the handler decides";
}

TEST_F(DragTest, WithoutAMainCameraADragIsNotReported) {
  RecordDrags(10.0f);
  input.QueueFingerDown(0, {100, 100});
  input.QueueFingerMove(0, {200, 100});
  input.QueueFingerMove(0, {300, 100});
  RunFrames(1);
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_THAT(log.Errors(),
              ElementsAre(HasSubstr("finger 0 is dragging but there is no main camera")));
}

}  // namespace
