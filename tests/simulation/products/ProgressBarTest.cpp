/*
 * Checks the bar that shows progress over a game object: how a value becomes the fill's width and
 * place, that canvas and fill are shown and hidden together, and that a shown bar turns to the
 * main camera. A new fixture for each test creates a chef object with a bar two units above it.
 * Fill and visibility are read straight after the call, while turning is checked after a simulated
 * frame.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "simulation/products/ProgressBar.h"
#include "support/WorldFixture.h"

namespace {

using engine::Vec3;
using simulation::ProgressBar;

class ProgressBarTest : public testing_support::WorldFixture {
 protected:
  // Members are built in order of declaration, so the chef exists before the bar is created on it.
  engine::GameObject& chef = world.CreateObject("Chef");
  ProgressBar& bar = ProgressBar::Create(chef, Vec3(0.0f, 2.0f, 0.0f));
};

TEST_F(ProgressBarTest, FillIsClampedAndGrowsFromTheLeftEnd) {
  struct Case {
    float value;
    float fill;
  };
  // NaN fails ordinary comparisons, so a careless clamp could let it through; here it must give an
  // empty fill. The 1.0 after it shows that the bar still fills normally afterwards.
  const Case cases[] = {{-0.2f, 0.0f},
                        {0.25f, 0.25f},
                        {1.7f, 1.0f},
                        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                        {1.0f, 1.0f}};
  const engine::Transform& fill = bar.Fill()->GetTransform();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    bar.UpdateProgress(c.value);
    EXPECT_FLOAT_EQ(bar.FillAmount(), c.fill);
    // The fill's left edge stays on the bar's left edge; its width is the fill's share.
    const float width = fill.LocalScale().x;
    EXPECT_NEAR(width, ProgressBar::kWidth * c.fill, 1e-3f);
    // At 0.25 the width is kWidth / 4 and the centre lies at -3/8 kWidth: -3/8 - 1/8 = -1/2, the
    // bar's left edge.
    EXPECT_NEAR(fill.LocalPosition().x - width / 2.0f, -ProgressBar::kWidth / 2.0f, 1e-3f);
  }
}

TEST_F(ProgressBarTest, StartsHiddenAndShowsAndHidesAsAWhole) {
  EXPECT_FALSE(bar.IsShown());
  EXPECT_FALSE(bar.Fill()->GetComponent<engine::MeshRenderer>()->IsDrawn());
  bar.Show();
  EXPECT_TRUE(bar.IsShown());
  EXPECT_TRUE(bar.Fill()->GetComponent<engine::MeshRenderer>()->IsDrawn());
  bar.Hide();
  EXPECT_FALSE(bar.IsShown());
}

TEST_F(ProgressBarTest, AShownBarTurnsToTheMainCamera) {
  engine::GameObject& cameraObject = world.CreateObject("Camera");
  cameraObject.GetTransform().SetLocalEulerAngles(Vec3(30.0f, 20.0f, 0.0f));
  cameraObject.AddComponent<engine::Camera>().SetMainTag(true);
  // The chef's own turn would show in the canvas if the bar merely followed it.
  chef.GetTransform().SetLocalEulerAngles(Vec3(0.0f, 135.0f, 0.0f));
  bar.Show();
  RunFrames(1);
  const engine::Quat camera = cameraObject.GetTransform().Rotation();
  const engine::Quat canvas = bar.Canvas()->GetTransform().Rotation();
  // q and -q are the same rotation, so the sign of the dot product is ignored; 1 means equal
  // orientation.
  EXPECT_GT(std::abs(glm::dot(camera, canvas)), 0.99999f);
}

// Hidden, the bar stops turning; shown again, it faces the camera from its first frame.
TEST_F(ProgressBarTest, ABarShownAgainFacesTheCameraOnItsFirstFrame) {
  engine::GameObject& cameraObject = world.CreateObject("Camera");
  cameraObject.AddComponent<engine::Camera>().SetMainTag(true);
  const auto facesCamera = [&] {
    const engine::Quat camera = cameraObject.GetTransform().Rotation();
    return std::abs(glm::dot(camera, bar.Canvas()->GetTransform().Rotation())) > 0.99999f;
  };
  bar.Show();
  RunFrames(1);
  EXPECT_TRUE(facesCamera());
  bar.Hide();
  RunFrames(2);
  // Camera and chef both turn while the bar is hidden, so the canvas rotation from the first check
  // is out of date.
  cameraObject.GetTransform().SetLocalEulerAngles(Vec3(35.0f, -40.0f, 0.0f));
  chef.GetTransform().SetLocalEulerAngles(Vec3(0.0f, 120.0f, 0.0f));
  RunFrames(2);
  bar.Show();
  RunFrames(1);
  EXPECT_TRUE(facesCamera());
}

}  // namespace
