// Fitting the wanted rectangle to the screen's shape.
#include <cmath>
#include <utility>

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/Display.h"
#include "support/WorldFixture.h"
#include "view/CameraFitter.h"

namespace {

using engine::Vec2;

class CameraFitterTest : public testing_support::WorldFixture {
 protected:
  // A main camera 10 units from the origin (not along an axis: only the distance counts).
  engine::Camera& MakeCamera(float aspect, bool orthographic) {
    auto& camera = world.CreateObject("camera").AddComponent<engine::Camera>();
    camera.GetTransform().SetPosition({0.0f, 6.0f, -8.0f});
    camera.SetMainTag(true);
    camera.SetAspect(aspect);
    if (orthographic) camera.SetProjection(engine::CameraProjection::Orthographic);
    return camera;
  }

  static float Degrees(float halfHeight) {
    return 2.0f * std::atan(halfHeight / 10.0f) * 57.29578f;
  }
};

TEST_F(CameraFitterTest, FitsTheDefaultRectangleWhenEnabled) {
  struct Case {
    float aspect;
    bool orthographic;
    float expected;
  };
  const Case cases[] = {
      {0.5f, false, Degrees(1.8f)},   // narrower than 0.6: height 3.6 so the width fits (~20.4)
      {0.75f, false, Degrees(1.5f)},  // wider: height 3 (~17.1)
      {0.5f, true, 1.8f},
      {0.75f, true, 1.5f},
      {2.0f, true, 1.5f},
  };
  for (const Case& c : cases) {
    engine::Camera& camera = MakeCamera(c.aspect, c.orthographic);
    camera.GetGameObject().AddComponent<view::CameraFitter>();  // created, then enabled: fits
    const float got = c.orthographic ? camera.OrthographicSize() : camera.FieldOfView();
    EXPECT_NEAR(got, c.expected, 1e-4f) << c.aspect << (c.orthographic ? " ortho" : " persp");
    world.Destroy(&camera.GetGameObject());
    RunFrames(1);
  }
  EXPECT_NEAR(Degrees(1.8f), 20.4f, 0.05f);
  EXPECT_NEAR(Degrees(1.5f), 17.1f, 0.05f);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(CameraFitterTest, FitsOnlyWhenEnabledAndOnlyWithFitSet) {
  engine::Camera& camera = MakeCamera(0.5f, false);
  auto& fitter = world.CreateObject("fitter").AddComponent<view::CameraFitter>();
  ASSERT_EQ(fitter.cam.Get(), &camera);
  fitter.size = Vec2(3.0f, 3.0f);
  RunFrames(2);
  EXPECT_NEAR(camera.FieldOfView(), Degrees(1.8f), 1e-4f);  // not refitted every frame

  fitter.SetEnabled(false);
  fitter.SetEnabled(true);
  EXPECT_NEAR(camera.FieldOfView(), Degrees(3.0f), 1e-4f);

  fitter.fit = false;
  camera.SetFieldOfView(45.0f);
  fitter.SetCamera();
  fitter.SetEnabled(false);
  fitter.SetEnabled(true);
  EXPECT_FLOAT_EQ(camera.FieldOfView(), 45.0f);
}

TEST_F(CameraFitterTest, RefitsWhenTheScreenChangesShapeAndOnlyThen) {
  auto& display = world.GetSystem<engine::Display>();
  display.SetSize({540, 960});  // aspect 0.5625: narrower than the rectangle's 0.6
  auto& camera = world.CreateObject("camera").AddComponent<engine::Camera>();
  camera.GetTransform().SetPosition({0.0f, 6.0f, -8.0f});
  camera.SetMainTag(true);
  camera.GetGameObject().AddComponent<view::CameraFitter>();
  EXPECT_NEAR(camera.FieldOfView(), Degrees(1.6f), 1e-4f);

  camera.SetFieldOfView(40.0f);  // a zoom of somebody else's stays while the shape does
  RunFrames(2);
  EXPECT_FLOAT_EQ(camera.FieldOfView(), 40.0f);

  display.SetSize({1280, 720});  // turned to landscape: the height decides
  RunFrames(1);
  EXPECT_NEAR(camera.FieldOfView(), Degrees(1.5f), 1e-4f);
  display.SetSize({540, 960});
  RunFrames(1);
  EXPECT_NEAR(camera.FieldOfView(), Degrees(1.6f), 1e-4f);
}

TEST_F(CameraFitterTest, FitFalseLeavesBothZoomsAlone) {
  engine::Camera& camera = MakeCamera(0.5f, true);
  auto& object = world.CreateObject("fitter");
  object.SetActive(false);
  auto& fitter = object.AddComponent<view::CameraFitter>();
  fitter.fit = false;
  object.SetActive(true);
  EXPECT_FLOAT_EQ(camera.OrthographicSize(), engine::Camera::kDefaultOrthographicSize);
  EXPECT_FLOAT_EQ(camera.FieldOfView(), engine::Camera::kDefaultFieldOfView);
}

TEST_F(CameraFitterTest, SetFoVAndSetOrthographicSizeDoNotFit) {
  engine::Camera& camera = MakeCamera(0.5f, false);
  auto& fitter = world.CreateObject("fitter").AddComponent<view::CameraFitter>();
  fitter.SetFoV(33.0f);
  fitter.SetOrthographicSize(2.5f);
  EXPECT_FLOAT_EQ(camera.FieldOfView(), 33.0f);
  EXPECT_FLOAT_EQ(camera.OrthographicSize(), 2.5f);
}

TEST_F(CameraFitterTest, FollowsTheScreensAspectAndReportsAMissingCamera) {
  auto& orphan = world.CreateObject("orphan").AddComponent<view::CameraFitter>();
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "no camera to fit"));

  world.GetSystem<engine::Display>().SetSize({540, 1080});  // aspect 0.5
  auto& camera = world.CreateObject("camera").AddComponent<engine::Camera>();
  camera.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
  camera.SetMainTag(true);
  orphan.SetCamera();  // picks up the camera that came later
  EXPECT_NEAR(camera.FieldOfView(), Degrees(1.8f), 1e-4f);
}

// Framed into the display's view area (the part a button column leaves free), the rectangle
// shows whole inside that part and fills it on one axis, for either projection; the fit
// follows the area when it changes.
TEST_F(CameraFitterTest, FitsTheRectangleIntoTheViewAreaBesideAPanel) {
  auto& display = world.GetSystem<engine::Display>();
  display.SetSize({1000, 700});
  for (bool orthographic : {false, true}) {
    SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
    auto& camera = world.CreateObject("camera").AddComponent<engine::Camera>();
    camera.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    camera.SetMainTag(true);
    if (orthographic) camera.SetProjection(engine::CameraProjection::Orthographic);
    auto& fitter = camera.GetGameObject().AddComponent<view::CameraFitter>();
    fitter.size = Vec2(6.0f, 4.0f);
    fitter.SetCamera();
    for (const auto& [lo, hi] : {std::pair{Vec2(0.0f), Vec2(1.0f)},
                                 std::pair{Vec2(0.0f), Vec2(0.6f, 0.9f)},
                                 std::pair{Vec2(0.1f, 0.2f), Vec2(0.5f, 1.0f)}}) {
      display.SetViewArea(lo, hi);
      RunFrames(1);  // the fitter sees the new area after the frame's steps
      Vec2 least(1e9f), most(-1e9f);
      for (float x : {-3.0f, 3.0f}) {
        for (float y : {-2.0f, 2.0f}) {
          const engine::Vec3 at = camera.WorldToScreenPoint({x, y, 0.0f});
          least = glm::min(least, Vec2(at));
          most = glm::max(most, Vec2(at));
        }
      }
      const Vec2 areaLo = lo * display.Size();
      const Vec2 areaHi = hi * display.Size();
      EXPECT_GE(least.x, areaLo.x - 0.5f);
      EXPECT_GE(least.y, areaLo.y - 0.5f);
      EXPECT_LE(most.x, areaHi.x + 0.5f);
      EXPECT_LE(most.y, areaHi.y + 0.5f);
      // Centred in the area and as large as it allows: one axis spans it.
      EXPECT_NEAR((least.x + most.x) * 0.5f, (areaLo.x + areaHi.x) * 0.5f, 0.5f);
      EXPECT_NEAR((least.y + most.y) * 0.5f, (areaLo.y + areaHi.y) * 0.5f, 0.5f);
      const bool spansWidth = std::abs((most.x - least.x) - (areaHi.x - areaLo.x)) < 0.5f;
      const bool spansHeight = std::abs((most.y - least.y) - (areaHi.y - areaLo.y)) < 0.5f;
      EXPECT_TRUE(spansWidth || spansHeight);
    }
    // Without fitViewArea the whole screen frames it, the picture centred again.
    fitter.fitViewArea = false;
    fitter.SetCamera();
    EXPECT_EQ(camera.LensShift(), Vec2(0.0f));
    world.Destroy(&camera.GetGameObject());
    RunFrames(1);
  }
  EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
