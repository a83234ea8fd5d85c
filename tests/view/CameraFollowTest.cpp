// Re-centring on a moving marker.
#include <gtest/gtest.h>

#include "support/WorldFixture.h"
#include "view/CameraDrag.h"
#include "view/CameraFollow.h"

namespace {

using engine::Vec3;

constexpr Vec3 kRest{0.0f, 15.5f, -24.5f};

class CameraFollowTest : public testing_support::WorldFixture {
 protected:
  CameraFollowTest() {
    auto& cameraObject = world.CreateObject("camera");
    cameraObject.GetTransform().SetPosition(kRest);
    drag = &cameraObject.AddComponent<view::CameraDrag>();
    // The marker sits under a moved parent, as a truck's follow target does.
    auto& truck = world.CreateObject("truck");
    truck.GetTransform().SetPosition({2, 1, 0});
    marker = &world.CreateObject("marker", &truck.GetTransform());
    follow = &world.CreateObject("follow").AddComponent<view::CameraFollow>();
    follow->followObject = *marker;
    follow->cameraDrag = *drag;
    RunFrames(1);
  }

  Vec3 CameraPosition() const { return drag->GetTransform().Position(); }

  view::CameraDrag* drag = nullptr;
  engine::GameObject* marker = nullptr;
  view::CameraFollow* follow = nullptr;
};

// The marker starts at x 2 and the camera at x 0, yet nothing moves: a change of the marker's
// position recentres, not the offset between the two.
TEST_F(CameraFollowTest, TakesTheMarkersWorldPositionWithoutMovingTheCamera) {
  EXPECT_EQ(follow->Position(), Vec3(2, 1, 0));
  RunFrames(10);
  EXPECT_EQ(CameraPosition(), kRest);
  EXPECT_FALSE(drag->IsReseting());
}

TEST_F(CameraFollowTest, ATinyMoveIsIgnoredAndARealOneRecentresAtResetSpeed) {
  // Near world x 2 floats lie about 2.4e-7 apart, so this step does change the marker's position;
  // the exact comparison shows that it was ignored, not rounded away.
  marker->GetTransform().SetLocalPosition({1e-6f, 0, 0});
  RunFrames(2);
  EXPECT_EQ(follow->Position(), Vec3(2, 1, 0));
  EXPECT_FALSE(drag->IsReseting());

  marker->GetTransform().SetLocalPosition({1, 0, 0});
  RunFrames(1);
  EXPECT_EQ(follow->Position(), Vec3(3, 1, 0));
  EXPECT_EQ(drag->DefaultPosition(), Vec3(3, kRest.y, kRest.z));
  EXPECT_TRUE(drag->IsReseting());
  RunSeconds(0.5);
  // At 3 units per second half a second covers 1.5 of the 3 units; the tolerance leaves room for
  // one frame's step, 3 / 60 = 0.05. After 1.1 s the camera has arrived.
  EXPECT_NEAR(CameraPosition().x, 1.5f, 0.06f);
  RunSeconds(0.6);
  EXPECT_EQ(CameraPosition(), Vec3(3, kRest.y, kRest.z));
}

TEST_F(CameraFollowTest, AMarkerMovedMidDragBecomesTheNewRest) {
  drag->Drag({2.0f, 0, 0});
  // The camera heads for x -2 and is near -1.5 when the marker jumps. From there to 5 takes about
  // 2.2 s at 3 units per second, and the drag's 3 s wait has about 2.5 s left, so the 4 s below
  // outlast both.
  RunSeconds(0.5);
  marker->GetTransform().SetLocalPosition({3, 0, 0});  // world x 5
  RunFrames(1);
  EXPECT_TRUE(drag->IsReseting());
  EXPECT_FLOAT_EQ(drag->TargetPosition().x, 5.0f);
  RunSeconds(4.0);  // the drag's own wait ends too, and sends the camera to the same rest
  EXPECT_EQ(CameraPosition(), Vec3(5, kRest.y, kRest.z));
}

TEST_F(CameraFollowTest, AMissingLinkIsReportedAndNothingMoves) {
  auto& lonely = world.CreateObject("lonely").AddComponent<view::CameraFollow>();
  // One missing link is enough for the error: cameraDrag is set, followObject is not.
  lonely.cameraDrag = *drag;
  RunFrames(2);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "followObject or cameraDrag is not set"));
  EXPECT_FALSE(drag->IsReseting());

  world.Destroy(marker);  // the level's marker goes first: no dangling read
  RunFrames(2);
  EXPECT_EQ(CameraPosition(), kRest);
}

}  // namespace
