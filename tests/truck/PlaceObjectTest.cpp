// Drag-and-snap placement: called directly, and driven by fingers through the main camera.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/Display.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "support/WorldFixture.h"
#include "truck/PlaceObject.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec3;
using testing::ElementsAre;
using testing::HasSubstr;
using truck::PlaceObject;

// Two snap points three units apart on the floor, reach 2: a finger between them can reach
// both, and the later one may be the nearer.
class PlaceObjectTest : public testing_support::WorldFixture {
 protected:
  // The handle is left at the origin, apart from the object at (0, 1, 5), so a test can tell which
  // of the two moved.
  PlaceObjectTest() {
    place.dragable = &handle;
    place.maxSnapDistance = 2.0f;
    pointA.GetTransform().SetPosition(kPointA);
    pointB.GetTransform().SetPosition(kPointB);
    placed.GetTransform().SetPosition(kStart);
  }

  // List order decides the snap index: point A is 0 and point B is 1. The coordinator may be null.
  void Begin() { place.StartPlacingObject(nullptr, &placed, {&pointA, &pointB}); }

  Vec3 HandleAt() const { return handle.GetTransform().Position(); }
  Vec3 PlacedAt() const { return placed.GetTransform().Position(); }

  static constexpr Vec3 kPointA{0.0f, 1.0f, 0.0f};
  static constexpr Vec3 kPointB{3.0f, 1.0f, 0.0f};
  // 5 units from point A and about 5.8 from point B, both beyond the reach of 2, so an object back
  // here cannot be mistaken for a snapped one.
  static constexpr Vec3 kStart{0.0f, 1.0f, 5.0f};

  GameObject& handle = world.CreateObject("handle");
  GameObject& placed = world.CreateObject("machine");
  GameObject& pointA = world.CreateObject("Machine Position");
  // Both points carry the same name, so tests tell them apart by index and position.
  GameObject& pointB = world.CreateObject("Machine Position");
  PlaceObject& place = world.CreateObject("place").AddComponent<PlaceObject>();
};

// Builds its own world, because the fixture's constructor overwrites two of the defaults checked
// here.
TEST(PlaceObjectDefaults, FieldsStartAsAuthoredDefaults) {
  engine::World world{1};
  auto& place = world.CreateObject("place").AddComponent<PlaceObject>();
  EXPECT_FALSE(place.dragable.Exists());
  EXPECT_EQ(place.maxSnapDistance, 1.0f);
  EXPECT_FALSE(place.IsDragging());
  EXPECT_EQ(place.GetCoordinator(), nullptr);
  EXPECT_EQ(place.PlacedObject(), nullptr);
  EXPECT_TRUE(place.SnapPositions().empty());
  EXPECT_EQ(place.SnapBackPosition(), Vec3(0.0f));
  EXPECT_EQ(place.SnapIndex(), -1);
}

// A snapIndex of -1 means no snap, and placedAt is then the finger's own position.
struct MoveCase {
  const char* name;
  Vec3 finger;
  int snapIndex;
  Vec3 placedAt;
};

TEST_F(PlaceObjectTest, AMoveSnapsToTheFirstPointInReachOrFollowsTheFinger) {
  // In the first case the finger is 1.8 from point A and 1.2 from point B. Both are within 2, so
  // list order decides, not distance.
  const MoveCase cases[] = {
      {"both in reach, the later nearer: the first wins", {1.8f, 1.0f, 0.0f}, 0, kPointA},
      {"exactly at the reach snaps", {-2.0f, 1.0f, 0.0f}, 0, kPointA},
      {"only the second in reach, exactly", {5.0f, 1.0f, 0.0f}, 1, kPointB},
      {"just past the reach follows the finger", {-2.01f, 1.0f, 0.0f}, -1, {-2.01f, 1.0f, 0.0f}},
      {"height counts: right above, out of reach", {0.0f, 3.5f, 0.0f}, -1, {0.0f, 3.5f, 0.0f}},
      {"beside a point, in three dimensions", {0.0f, 1.0f, -2.0f}, 0, kPointA},
  };
  // All cases share one drag, so each move also shows that the snap left by the case before does
  // not stick.
  Begin();
  place.OnFingerDown();
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    place.OnFingerUpdate(c.finger);
    EXPECT_EQ(place.SnapIndex(), c.snapIndex);
    EXPECT_EQ(PlacedAt(), c.placedAt);
    EXPECT_EQ(HandleAt(), c.finger) << "the handle always follows the finger";
  }
}

TEST_F(PlaceObjectTest, ReleaseOnASnapPointStaysAndTheHandleStaysUnderTheFinger) {
  Begin();
  place.OnFingerDown();
  // About 0.7 from point B and 3.5 from point A, so only B is in reach.
  place.OnFingerUpdate({3.5f, 1.0f, 0.5f});
  place.OnFingerUp();
  EXPECT_FALSE(place.IsDragging());
  EXPECT_EQ(place.SnapIndex(), 1);
  EXPECT_EQ(PlacedAt(), kPointB);
  EXPECT_EQ(HandleAt(), Vec3(3.5f, 1.0f, 0.5f));
}

TEST_F(PlaceObjectTest, ReleaseAwayFromEveryPointReturnsBothToWhereTheObjectStood) {
  Begin();
  place.OnFingerDown();
  place.OnFingerUpdate({0.5f, 1.0f, 0.0f});  // on a point first: leaving it must clear the snap
  place.OnFingerUpdate({10.0f, 1.0f, 10.0f});
  // With no snap at the lift, both go to the snap-back position taken when placement started. For
  // the handle that is the object's old spot, not the origin where the handle itself began.
  place.OnFingerUp();
  EXPECT_EQ(place.SnapIndex(), -1);
  EXPECT_EQ(PlacedAt(), kStart);
  EXPECT_EQ(HandleAt(), kStart);
}

TEST_F(PlaceObjectTest, MovesOutsideADragChangeNothing) {
  Begin();
  // Parks the handle at a spot no other step uses, so an accepted move would show.
  handle.GetTransform().SetPosition({7.0f, 0.0f, 7.0f});
  place.OnFingerUpdate({0.0f, 1.0f, 0.0f});  // no finger down yet
  EXPECT_EQ(place.SnapIndex(), -1);
  EXPECT_EQ(PlacedAt(), kStart);
  EXPECT_EQ(HandleAt(), Vec3(7.0f, 0.0f, 7.0f));

  place.OnFingerDown();
  // Exactly 1 from point B, so the lift leaves the object snapped there. The later move to point A
  // would change the index to 0 if it were accepted.
  place.OnFingerUpdate({3.0f, 1.0f, 1.0f});
  place.OnFingerUp();
  place.OnFingerUpdate({0.0f, 1.0f, 0.0f});  // after the lift
  EXPECT_EQ(place.SnapIndex(), 1);
  EXPECT_EQ(PlacedAt(), kPointB);
  EXPECT_EQ(HandleAt(), Vec3(3.0f, 1.0f, 1.0f));
}

TEST_F(PlaceObjectTest, StartUsesWorldPositionsAndLeavesTheDragAsItIs) {
  // Object and snap point under moved parents: world positions count, not local ones.
  GameObject& truckBed = world.CreateObject("truck bed");
  // Passing false below keeps the local positions, so each child shifts by the parent's (10, 0,
  // 0).
  truckBed.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
  placed.GetTransform().SetParent(&truckBed.GetTransform(), false);  // now at (10, 1, 5)
  pointB.GetTransform().SetParent(&truckBed.GetTransform(), false);  // now at (13, 1, 0)

  // The drag begins before any placement, so that starting one in the middle of it can be checked.
  place.OnFingerDown();
  place.OnFingerUpdate({100.0f, 1.0f, 0.0f});
  // A known spot for the handle: starting a placement must not move it to the object or to the
  // snap-back position.
  handle.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
  auto& director = world.CreateObject("director").AddComponent<simulation::Coordinator>();
  place.StartPlacingObject(&director, &placed, {&pointA, &pointB});

  EXPECT_EQ(place.GetCoordinator(), &director);
  EXPECT_EQ(place.PlacedObject(), &placed);
  EXPECT_EQ(place.SnapBackPosition(), Vec3(10.0f, 1.0f, 5.0f));
  EXPECT_TRUE(place.IsDragging());
  EXPECT_EQ(HandleAt(), Vec3(1.0f, 2.0f, 3.0f));

  // This is 3 from point A and 10 from point B's world position, so nothing is in reach. Comparing
  // local positions would give index 1 here.
  place.OnFingerUpdate(kPointB);  // pointB's local spot, not its world one
  EXPECT_EQ(place.SnapIndex(), -1);
  place.OnFingerUpdate({13.0f, 1.0f, 0.0f});
  EXPECT_EQ(place.SnapIndex(), 1);
  EXPECT_EQ(PlacedAt(), Vec3(13.0f, 1.0f, 0.0f));
}

TEST_F(PlaceObjectTest, WithoutAPlacementADragMovesOnlyTheHandle) {
  place.OnFingerDown();
  // Within reach of point A, but the points were never handed over, so there is nothing to snap to
  // and no object to move.
  place.OnFingerUpdate({0.5f, 1.0f, 0.0f});
  EXPECT_EQ(HandleAt(), Vec3(0.5f, 1.0f, 0.0f));
  EXPECT_EQ(PlacedAt(), kStart);
  place.OnFingerUp();
  EXPECT_EQ(HandleAt(), Vec3(0.0f)) << "back to the default snap-back spot";
  EXPECT_EQ(PlacedAt(), kStart);
}

TEST_F(PlaceObjectTest, ASnapPointThatIsGoingIsPassedOverButKeepsItsIndex) {
  Begin();
  // No frame runs between this call and the move. The entry keeps its place in the list, so point
  // B is still index 1 and not 0.
  world.Destroy(&pointA);
  place.OnFingerDown();
  // 1.8 from point A, which would win if it were not going; point B, at 1.2, takes the snap.
  place.OnFingerUpdate({1.8f, 1.0f, 0.0f});
  EXPECT_EQ(place.SnapIndex(), 1);
  EXPECT_EQ(PlacedAt(), kPointB);
}

// The bindings: a camera 10 units above the floor looks straight down, screen up is +z, and
// an orthographic size of 5 over a 1000 pixel high screen makes 100 pixels a unit. The screen
// centre (250, 500) is above the origin.
class PlaceObjectFingerTest : public PlaceObjectTest {
 protected:
  // Display and canvas share one size, so a canvas unit matches a pixel. Placement is already
  // under way when a test body starts.
  PlaceObjectFingerTest() {
    display.SetSize({500, 1000});
    canvas.SetReferenceResolution({500, 1000});
    Begin();
  }

  // Kept out of the constructor because one test needs a world with no main camera. A pixel (px,
  // py) lands at x = (px - 250) / 100 and z = (py - 500) / 100.
  void MakeCamera() {
    auto& camera = world.CreateObject("camera").AddComponent<engine::Camera>();
    camera.SetProjection(engine::CameraProjection::Orthographic);
    camera.SetOrthographicSize(5.0f);
    camera.SetMainTag(true);
    camera.GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
    camera.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  }
  // A button-sized image in the bottom-left corner that catches fingers.
  void MakePanel() {
    GameObject& object = world.CreateObject("panel", &canvas.GetGameObject().GetTransform());
    auto& layout = object.AddComponent<engine::RectLayout>();
    // Anchors and pivot at zero pin the panel to the corner, so it covers pixels 0 to 100 both
    // ways: (50, 50) hits it and (250, 500) does not.
    layout.anchorMin = layout.anchorMax = layout.pivot = engine::Vec2(0.0f);
    layout.sizeDelta = {100.0f, 100.0f};
    object.AddComponent<engine::Image>();
  }
  // For positions that come through the camera and carry rounding. A snapped object sits exactly
  // on its point and is compared exactly.
  static void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
  }

  engine::Display& display = world.GetSystem<engine::Display>();
  engine::Canvas& canvas = world.CreateObject("canvas").AddComponent<engine::Canvas>();
  engine::InputSystem& input = world.GetSystem<engine::InputSystem>();
};

TEST_F(PlaceObjectFingerTest, AFingerDragsOnTheFloorAndSnaps) {
  MakeCamera();
  input.QueueFingerDown(0, {250, 500});
  input.QueueFingerMove(0, {600, 500});  // (3.5, 1, 0): in reach of point B only
  // Queued finger events take effect when the next frame runs, so nothing may be checked before
  // it.
  RunFrames(1);
  EXPECT_TRUE(place.IsDragging());
  ExpectNear(HandleAt(), {3.5f, 1.0f, 0.0f});
  EXPECT_EQ(place.SnapIndex(), 1);

  input.QueueFingerMove(0, {250, 1000});  // (0, 1, 5): away from both
  RunFrames(1);
  ExpectNear(PlacedAt(), {0.0f, 1.0f, 5.0f});
  EXPECT_EQ(place.SnapIndex(), -1);

  // 20 pixels right of centre is 0.2 units from point A. Move and lift arrive in one frame and are
  // handled in order, so the lift already finds the snap.
  input.QueueFingerMove(0, {270, 500});
  input.QueueFingerUp(0, {270, 500});
  RunFrames(1);
  EXPECT_FALSE(place.IsDragging());
  EXPECT_EQ(place.SnapIndex(), 0);
  EXPECT_EQ(PlacedAt(), kPointA);
  ExpectNear(HandleAt(), {0.2f, 1.0f, 0.0f});
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(PlaceObjectFingerTest, AFingerThatStartsOnTheUiNeverDrags) {
  MakeCamera();
  MakePanel();
  input.QueueFingerDown(0, {50, 50});
  // Where a finger went down decides for its whole stay: this move would snap to point A if it
  // counted.
  input.QueueFingerMove(0, {250, 500});  // off the panel now, over point A
  RunFrames(1);
  EXPECT_FALSE(place.IsDragging());
  EXPECT_EQ(place.SnapIndex(), -1);
  EXPECT_EQ(PlacedAt(), kStart);
  EXPECT_EQ(HandleAt(), Vec3(0.0f));

  // While it is still down, a second finger off the UI drives the drag on its own.
  input.QueueFingerDown(1, {250, 1000});
  // (550 - 250) / 100 = 3, right on point B.
  input.QueueFingerMove(1, {550, 500});
  // Queued after the other finger's move and out of reach of both points, so it would clear the
  // snap if it were not ignored.
  input.QueueFingerMove(0, {900, 900});
  RunFrames(1);
  EXPECT_EQ(place.SnapIndex(), 1);
  ExpectNear(HandleAt(), {3.0f, 1.0f, 0.0f});
  input.QueueFingerUp(0, {900, 900});
  RunFrames(1);
  EXPECT_TRUE(place.IsDragging()) << "the UI finger's lift does not end the other's drag";
}

TEST_F(PlaceObjectFingerTest, ASecondFingerDoesNotTakeOverTheDrag) {
  MakeCamera();
  // Lands at (0, 1, 5) and never moves: touching down starts the drag but leaves the object where
  // it is.
  input.QueueFingerDown(0, {250, 1000});
  input.QueueFingerDown(1, {550, 500});
  // 0.1 from point B, so an index of -1 shows that this finger's moves are ignored, and its lift
  // must not end the first finger's drag.
  input.QueueFingerMove(1, {560, 500});
  input.QueueFingerUp(1, {560, 500});
  RunFrames(1);
  EXPECT_TRUE(place.IsDragging());
  EXPECT_EQ(place.SnapIndex(), -1);
  EXPECT_EQ(PlacedAt(), kStart);
}

TEST_F(PlaceObjectFingerTest, WithoutAMainCameraMovesAreSkippedWithOneErrorLine) {
  // The drag starts without a camera, which only the moves need. The unusual finger number lets
  // the message check prove that the right one is named.
  input.QueueFingerDown(3, {250, 500});
  input.QueueFingerMove(3, {260, 500});
  // A second skipped move in the same drag must not add another error line.
  input.QueueFingerMove(3, {270, 500});
  RunFrames(1);
  EXPECT_TRUE(place.IsDragging());
  EXPECT_EQ(place.SnapIndex(), -1);
  EXPECT_EQ(PlacedAt(), kStart);
  EXPECT_THAT(
      log.Errors(),
      ElementsAre(HasSubstr("PlaceObject: finger 3 is dragging but there is no main camera")));
}

TEST_F(PlaceObjectFingerTest, DisabledMidDragTheObjectIsReleased) {
  MakeCamera();
  input.QueueFingerDown(0, {250, 500});
  input.QueueFingerMove(0, {250, 650});  // (0, 1, 1.5): in reach of point A
  RunFrames(1);
  EXPECT_EQ(place.SnapIndex(), 0);
  // (0, 1, 4) is 4 from point A, so the snap clears and the object follows the finger. Its return
  // to the start must then come from the disabling.
  input.QueueFingerMove(0, {250, 900});
  RunFrames(1);
  // Works like a lift away from every point, and at once: no frame runs before the checks.
  place.SetEnabled(false);
  EXPECT_FALSE(place.IsDragging());
  EXPECT_EQ(PlacedAt(), kStart);

  place.SetEnabled(true);
  input.QueueFingerUp(0, {250, 900});  // the old finger's lift is not a new drag's
  // A second finger cannot take over a drag that is held, so nothing of the first finger's claim
  // may remain by now.
  input.QueueFingerDown(1, {250, 500});
  RunFrames(1);
  EXPECT_TRUE(place.IsDragging());
}

}  // namespace
