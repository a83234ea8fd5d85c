// Cameras: the mapping between screen pixels and world points, the matrices the renderer
// draws with, and which camera is the main one.
#include <cmath>
#include <limits>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/Display.h"
#include "support/WorldFixture.h"

namespace {

using engine::Camera;
using engine::CameraProjection;
using engine::Vec2;
using engine::Vec3;
using testing::HasSubstr;

// In world units for points, and also used for directions and clip coordinates; checks in pixels
// pass a wider one.
constexpr float kTolerance = 1e-3f;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = kTolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Every camera a test makes joins the same world and stays until it is destroyed. That matters
// only to the tests of Camera::Main; the others call the camera they hold.
class CameraTest : public testing_support::WorldFixture {
 protected:
  // A 500 x 1000 screen (aspect 0.5) keeps the numbers round.
  CameraTest() { world.GetSystem<engine::Display>().SetSize({500, 1000}); }

  // The object belongs to the world, so the reference holds until that object is destroyed. Angles
  // are in degrees.
  Camera& MakeCamera(Vec3 position = Vec3(0.0f), Vec3 euler = Vec3(0.0f)) {
    engine::GameObject& object = world.CreateObject("camera");
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetRotation(engine::QuatFromEuler(euler));
    return object.AddComponent<Camera>();
  }
  // 90 degrees of view: at depth d the view is 2d high and d wide.
  Camera& MakePerspective(Vec3 position = Vec3(0.0f), Vec3 euler = Vec3(0.0f)) {
    Camera& camera = MakeCamera(position, euler);
    camera.SetFieldOfView(90.0f);
    return camera;
  }
  // Half-height 4: the view is 8 high and 4 wide at every depth.
  Camera& MakeOrthographic(Vec3 position = Vec3(0.0f), Vec3 euler = Vec3(0.0f)) {
    Camera& camera = MakeCamera(position, euler);
    camera.SetProjection(CameraProjection::Orthographic);
    camera.SetOrthographicSize(4.0f);
    return camera;
  }
};

TEST_F(CameraTest, ScreenToWorldAtTheCentreAndTheCorners) {
  struct Case {
    const char* name;
    bool orthographic;
    Vec3 position;
    Vec3 euler;
    // Pixels from the bottom-left corner, with z the depth along the view axis.
    Vec3 screen;
    Vec3 expected;
  };
  // Yawed 90 degrees the camera looks along +x, with its right along -z.
  const std::vector<Case> cases = {
      {"perspective centre", false, {0, 0, 0}, {0, 0, 0}, {250, 500, 10}, {0, 0, 10}},
      {"perspective bottom-left", false, {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {-5, -10, 10}},
      {"perspective top-right", false, {0, 0, 0}, {0, 0, 0}, {500, 1000, 4}, {2, 4, 4}},
      {"perspective turned", false, {1, 2, 3}, {0, 90, 0}, {0, 0, 10}, {11, -8, 8}},
      {"orthographic centre", true, {0, 0, 0}, {0, 0, 0}, {250, 500, 3}, {0, 0, 3}},
      {"orthographic bottom-left", true, {0, 0, 0}, {0, 0, 0}, {0, 0, 3}, {-2, -4, 3}},
      {"orthographic far corner", true, {0, 0, 0}, {0, 0, 0}, {500, 1000, 50}, {2, 4, 50}},
      {"orthographic turned", true, {1, 2, 3}, {0, 90, 0}, {500, 0, 1}, {2, -2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Camera& camera = c.orthographic ? MakeOrthographic(c.position, c.euler)
                                    : MakePerspective(c.position, c.euler);
    ExpectNear(camera.ScreenToWorldPoint(c.screen), c.expected);
  }
}

TEST_F(CameraTest, WorldToScreenUndoesScreenToWorld) {
  const Vec3 position(3, 7, -12);
  const Vec3 euler(25, 40, 10);
  for (Camera* camera : {&MakePerspective(position, euler), &MakeOrthographic(position, euler)}) {
    SCOPED_TRACE(camera->IsOrthographic() ? "orthographic" : "perspective");
    // The last point lies off the screen on both axes: the mapping goes on past the edges and does
    // not clamp.
    for (Vec3 screen : {Vec3(250, 500, 10), Vec3(0, 0, 1), Vec3(500, 1000, 30), Vec3(37, 912, 5.5f),
                        Vec3(-100, 1200, 2)}) {
      const Vec3 world = camera->ScreenToWorldPoint(screen);
      // Screen values run to 1200, where float rounding is coarser, hence the wider tolerance.
      ExpectNear(camera->WorldToScreenPoint(world), screen, 2e-3f);
    }
  }
}

TEST_F(CameraTest, APointBehindThePerspectiveCameraHasANegativeDepth) {
  Camera& camera = MakePerspective({0, 0, 0});
  // The sign of z is how a caller tells a point behind the camera from one in front.
  EXPECT_LT(camera.WorldToScreenPoint({1, 1, -5}).z, 0.0f);
  // This point has depth 0, by which a perspective mapping would divide; x and y must still be
  // finite.
  const Vec3 inPlane = camera.WorldToScreenPoint({1, 1, 0});  // no division by zero
  EXPECT_TRUE(std::isfinite(inPlane.x) && std::isfinite(inPlane.y));
}

TEST_F(CameraTest, TheMatricesAgreeWithTheScreenMapping) {
  const Vec3 position(-2, 5, -9);
  const Vec3 euler(30, -20, 0);
  for (Camera* camera : {&MakePerspective(position, euler), &MakeOrthographic(position, euler)}) {
    SCOPED_TRACE(camera->IsOrthographic() ? "orthographic" : "perspective");
    // Set before the matrix is fetched, since the matrix is a copy taken once; depths 0.5 and 100
    // below are these two planes.
    camera->SetClipPlanes(0.5f, 100.0f);
    const engine::Mat4 viewProjection = camera->ViewProjectionMatrix();
    const auto ndc = [&](Vec3 world) {
      // Dividing by w applies the perspective; for the orthographic camera w is 1 and changes
      // nothing.
      const engine::Vec4 clip = viewProjection * engine::Vec4(world, 1.0f);
      return Vec3(clip) / clip.w;
    };
    // Corners of the screen land on the corners of clip space, near and far on depth -1, 1.
    ExpectNear(ndc(camera->ScreenToWorldPoint({0, 0, 0.5f})), {-1, -1, -1});
    ExpectNear(ndc(camera->ScreenToWorldPoint({500, 1000, 100})), {1, 1, 1});
    // A quarter of the way across and three quarters up: 125 / 500 * 2 - 1 = -0.5 and 750 / 1000 *
    // 2 - 1 = 0.5.
    const Vec3 world = camera->ScreenToWorldPoint({125, 750, 20});
    const Vec3 clip = ndc(world);
    EXPECT_NEAR(clip.x, -0.5f, kTolerance);
    EXPECT_NEAR(clip.y, 0.5f, kTolerance);
    // View space is the camera's own axes: x right, y up, z the depth.
    const Vec3 expectedView = camera->IsOrthographic() ? Vec3(-1, 2, 20) : Vec3(-5, 10, 20);
    ExpectNear(Vec3(camera->ViewMatrix() * engine::Vec4(world, 1.0f)), expectedView);
  }
}

// An off-centre lens moves the picture, and the drawing (the matrices) and the screen mapping
// move together: a world point lands on the same pixel either way.
TEST_F(CameraTest, ALensShiftMovesThePictureAndTheMappingAlike) {
  const Vec3 position(-2, 5, -9);
  const Vec3 euler(30, -20, 0);
  for (Camera* camera : {&MakePerspective(position, euler), &MakeOrthographic(position, euler)}) {
    SCOPED_TRACE(camera->IsOrthographic() ? "orthographic" : "perspective");
    // Must be taken before the shift, as afterwards the same pixel maps to another point.
    const Vec3 ahead = camera->ScreenToWorldPoint({250, 500, 20});  // the centre, unshifted
    // The shift counts in half-views, so the centre goes from 0 to -0.4 and 0.3: (1 - 0.4) / 2 *
    // 500 = 150 and (1 + 0.3) / 2 * 1000 = 650.
    camera->SetLensShift({-0.4f, 0.3f});
    // The view's centre now lands at 30 % of the width and 65 % of the height.
    ExpectNear(camera->WorldToScreenPoint(ahead), {150, 650, 20}, 2e-3f);
    const engine::Mat4 viewProjection = camera->ViewProjectionMatrix();
    for (Vec3 screen : {Vec3(0, 0, 1), Vec3(500, 1000, 30), Vec3(37, 912, 5.5f)}) {
      const Vec3 world = camera->ScreenToWorldPoint(screen);
      ExpectNear(camera->WorldToScreenPoint(world), screen, 2e-3f);
      const engine::Vec4 clip = viewProjection * engine::Vec4(world, 1.0f);
      // From clip space, -1 to 1, to pixels, without using the camera's own mapping, so the two
      // paths are compared independently.
      const engine::Vec2 pixel = (engine::Vec2(clip) / clip.w + 1.0f) * 0.5f * Vec2(500, 1000);
      EXPECT_NEAR(pixel.x, screen.x, 1e-2f);
      EXPECT_NEAR(pixel.y, screen.y, 1e-2f);
    }
  }
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndRunThroughTheScreenPoint) {
  Camera& perspective = MakePerspective({0, 10, 0}, {90, 0, 0});  // looking straight down
  const engine::Ray centre = perspective.ScreenPointToRay({250, 500});
  ExpectNear(centre.origin, {0, 10 - Camera::kDefaultNearClip, 0});
  ExpectNear(centre.direction, {0, -1, 0});
  const engine::Ray corner = perspective.ScreenPointToRay({500, 1000});
  // The camera stands 10 above the ground and looks straight down, so the ground lies at depth 10.
  // Along this slanted ray it is 15 from the camera, sqrt(5² + 10² + 10²): distance along the ray
  // and depth are different things.
  const auto ground = corner.IntersectPlane(Vec3(0.0f), Vec3(0, 1, 0));
  ASSERT_TRUE(ground.has_value());
  ExpectNear(corner.GetPoint(*ground), perspective.ScreenToWorldPoint({500, 1000, 10}));
  // With a unit direction the distance IntersectPlane returns is in world units.
  EXPECT_NEAR(glm::length(corner.direction), 1.0f, 1e-5f);
  // The plane at height 20 is above a ray that runs down; only a negative distance would reach it,
  // so there is no hit.
  EXPECT_FALSE(corner.IntersectPlane({0, 20, 0}, {0, 1, 0}).has_value()) << "plane behind";

  Camera& orthographic = MakeOrthographic({0, 10, 0}, {90, 0, 0});
  // Orthographic rays are parallel: the screen point moves the origin and leaves the direction
  // alone.
  const engine::Ray side = orthographic.ScreenPointToRay({0, 0});
  ExpectNear(side.direction, {0, -1, 0});
  ExpectNear(side.origin, orthographic.ScreenToWorldPoint({0, 0, Camera::kDefaultNearClip}));
}

TEST_F(CameraTest, ScreenDeltaToWorldScalesWithDepthOnlyForPerspective) {
  Camera& perspective = MakePerspective({4, 1, -3});
  // At depth 10 the 1000 pixel screen spans 20 units: 50 pixels to the unit.
  ExpectNear(perspective.ScreenDeltaToWorld({100, 100}, {150, 200}, 10), {1, 2, 0});
  // Twice the depth spreads the same pixels over twice the world. The camera's position does not
  // enter, as the result is a difference.
  ExpectNear(perspective.ScreenDeltaToWorld({100, 100}, {150, 200}, 20), {2, 4, 0});
  Camera& orthographic = MakeOrthographic({4, 1, -3}, {0, 180, 0});  // turned: right is -x
  // The 500 pixels of width span 4 units, so 125 pixels are 1 unit at either depth.
  ExpectNear(orthographic.ScreenDeltaToWorld({0, 0}, {125, 0}, 1), {-1, 0, 0});
  ExpectNear(orthographic.ScreenDeltaToWorld({0, 0}, {125, 0}, 50), {-1, 0, 0});
}

TEST_F(CameraTest, AspectFollowsTheDisplayUnlessOverridden) {
  Camera& camera = MakePerspective();
  EXPECT_FLOAT_EQ(camera.Aspect(), 0.5f);
  // The camera is not told of the change; its aspect follows the display until an override is set.
  world.GetSystem<engine::Display>().SetSize({1920, 1080});
  EXPECT_FLOAT_EQ(camera.Aspect(), 1920.0f / 1080.0f);
  camera.SetAspect(2.0f);
  EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
  // The override widens the view, the screen stays the same: the right edge is now 2h out.
  ExpectNear(camera.ScreenToWorldPoint({1920, 540, 1}), {2, 0, 1});
  camera.ResetAspect();
  EXPECT_FLOAT_EQ(camera.Aspect(), 1920.0f / 1080.0f);
}

TEST_F(CameraTest, RefusesSettingsThatCannotProject) {
  Camera& camera = MakeCamera();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each of the seven calls must log one error and leave its setting alone. At 0 or 180 degrees
  // the tangent of the half angle is 0 or unbounded, a near plane at 0 breaks the perspective
  // divide, and equal planes leave no depth range.
  camera.SetFieldOfView(0.0f);
  camera.SetFieldOfView(180.0f);
  camera.SetFieldOfView(nan);
  camera.SetOrthographicSize(-1.0f);
  camera.SetClipPlanes(0.0f, 10.0f);
  camera.SetClipPlanes(5.0f, 5.0f);
  camera.SetAspect(0.0f);
  EXPECT_EQ(log.Errors().size(), 7u);
  EXPECT_EQ(camera.FieldOfView(), Camera::kDefaultFieldOfView);
  EXPECT_EQ(camera.OrthographicSize(), Camera::kDefaultOrthographicSize);
  EXPECT_EQ(camera.NearClip(), Camera::kDefaultNearClip);
  EXPECT_EQ(camera.FarClip(), Camera::kDefaultFarClip);
  EXPECT_FALSE(camera.HasAspectOverride());
  EXPECT_THAT(log.Errors().front(), HasSubstr("between 0 and 180"));
}

TEST_F(CameraTest, MainIsTheFirstActiveCameraTaggedMain) {
  EXPECT_EQ(Camera::Main(world), nullptr);
  Camera& untagged = MakeCamera();
  Camera& first = MakeCamera();
  Camera& second = MakeCamera();
  first.SetMainTag(true);
  second.SetMainTag(true);
  EXPECT_EQ(Camera::Main(world), &first);
  EXPECT_FALSE(untagged.HasMainTag());

  // An inactive camera is passed over but keeps its place: once active again, first comes before
  // second. Disabling the component behaves the same way.
  first.GetGameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(world), &second);
  first.GetGameObject().SetActive(true);
  EXPECT_EQ(Camera::Main(world), &first);
  first.SetEnabled(false);
  EXPECT_EQ(Camera::Main(world), &second);
  first.SetEnabled(true);

  world.Destroy(&first.GetGameObject());
  EXPECT_EQ(Camera::Main(world), &second) << "being destroyed counts as gone";
  // Destroy marks the object at once and the frame carries out the removal, so Main is asked both
  // before and after it.
  RunFrames(1);
  EXPECT_EQ(Camera::Main(world), &second);
  world.Destroy(&second);
  RunFrames(1);
  EXPECT_EQ(Camera::Main(world), nullptr);
}

TEST_F(CameraTest, ACameraThatWakesLaterComesLater) {
  engine::GameObject& sleeping = world.CreateObject("sleeping");
  // Inactive before the component is added, so the camera does not wake until SetActive(true)
  // below. By then the other one is awake, and the order of waking decides, not that of creation.
  sleeping.SetActive(false);
  Camera& late = sleeping.AddComponent<Camera>();
  late.SetMainTag(true);
  Camera& awake = MakeCamera();
  awake.SetMainTag(true);
  sleeping.SetActive(true);
  EXPECT_EQ(Camera::Main(world), &awake);
}

}  // namespace
