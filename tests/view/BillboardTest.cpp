// Billboards take the camera's world rotation after every frame step.
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "support/WorldFixture.h"
#include "view/Billboard.h"

namespace {

using engine::Quat;
using engine::Vec3;

// q and -q are the same rotation.
bool SameRotation(Quat a, Quat b) { return std::fabs(glm::dot(a, b)) > 1.0f - 1e-5f; }

// Turns the camera during Update, so the billboard must run after it in the frame.
class Turner : public engine::Component {
 public:
  void Update() override {
    // Yaw goes 20, 40, 60 degrees over the test's three frames. A billboard that ran before this,
    // or copied the rotation only once, would be 20 degrees or more behind, far outside
    // SameRotation's tolerance.
    GetTransform().SetLocalEulerAngles({35.0f, 20.0f * static_cast<float>(turns++), 0.0f});
  }
  int turns = 1;
};

class BillboardTest : public testing_support::WorldFixture {
 protected:
  BillboardTest() {
    auto& object = world.CreateObject("camera");
    object.GetTransform().SetPosition({1.0f, 15.5f, -24.5f});
    camera = &object.AddComponent<engine::Camera>();
    camera->SetMainTag(true);
  }

  engine::Camera* camera = nullptr;
};

TEST_F(BillboardTest, UnderARotatedParentItStillTakesTheCamerasWorldRotation) {
  auto& parent = world.CreateObject("truck");
  // Tilted on all three axes, so a camera rotation written as the sign's local rotation would come
  // out wrong in world space.
  parent.GetTransform().SetLocalEulerAngles({10.0f, 70.0f, -25.0f});
  parent.GetTransform().SetPosition({4.0f, 1.0f, 2.0f});
  auto& sign = world.CreateObject("sign", &parent.GetTransform());
  sign.GetTransform().SetLocalPosition({0.5f, 2.0f, 0.0f});
  auto& child = world.CreateObject("label", &sign.GetTransform());
  child.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  sign.AddComponent<view::Billboard>();
  camera->GetGameObject().AddComponent<Turner>();

  // The sign must turn about its own origin, so its world position has to survive all three
  // frames.
  const Vec3 before = sign.GetTransform().Position();
  for (int frame = 0; frame < 3; ++frame) {
    RunFrames(1);
    const Quat cameraRotation = camera->GetTransform().Rotation();
    EXPECT_TRUE(SameRotation(sign.GetTransform().Rotation(), cameraRotation)) << frame;
    // Children turn with it: the sign itself turned, not only its drawing.
    EXPECT_TRUE(SameRotation(child.GetTransform().Rotation(),
                             cameraRotation * engine::QuatFromEuler({0.0f, 90.0f, 0.0f})))
        << frame;
  }
  EXPECT_LT(glm::distance(sign.GetTransform().Position(), before), 1e-5f);
}

TEST_F(BillboardTest, FacesTheNextMainCameraWhenItsOwnGoes) {
  auto& sign = world.CreateObject("sign").AddComponent<view::Billboard>();
  // No frame has run yet: the billboard already has its camera when AddComponent returns.
  ASSERT_EQ(sign.cam.Get(), camera);
  // The old camera goes before the next one exists, so the sign has to get through the gap and
  // look again once another is tagged.
  world.Destroy(&camera->GetGameObject());
  RunFrames(1);
  auto& next = world.CreateObject("next camera").AddComponent<engine::Camera>();
  next.SetMainTag(true);
  // Half a turn from the old camera's unrotated pose, so a sign that kept its earlier rotation
  // would fail the last check.
  next.GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  RunFrames(1);
  EXPECT_EQ(sign.cam.Get(), &next);
  EXPECT_TRUE(SameRotation(sign.GetTransform().Rotation(), next.GetTransform().Rotation()));
}

}  // namespace
