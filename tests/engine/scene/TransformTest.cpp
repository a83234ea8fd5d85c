#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "support/WorldFixture.h"

namespace {

using engine::Vec3;

void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class Transforms : public testing_support::WorldFixture {
 protected:
  // A truck turned 90 degrees and scaled 2x at (10, 0, 0), with a child at local (1, 0, 0).
  void SetUp() override {
    truck = &world.CreateObject("truck").GetTransform();
    truck->SetLocalPosition(Vec3(10, 0, 0));
    truck->SetLocalEulerAngles(Vec3(0, 90, 0));
    truck->SetLocalScale(Vec3(2));
    segment = &world.CreateObject("segment", truck).GetTransform();
    segment->SetLocalPosition(Vec3(1, 0, 0));
  }
  engine::Transform* truck = nullptr;
  engine::Transform* segment = nullptr;
};

TEST_F(Transforms, WorldValuesComposeTheParentChain) {
  // Yaw 90 sends local +x to world -z; scale 2 doubles the offset.
  ExpectNear(segment->Position(), Vec3(10, 0, -2));
  ExpectNear(segment->Forward(), Vec3(1, 0, 0));
  ExpectNear(segment->LossyScale(), Vec3(2));
  ExpectNear(segment->TransformPoint(Vec3(0)), segment->Position());
  ExpectNear(truck->InverseTransformPoint(Vec3(10, 0, -2)), Vec3(1, 0, 0));

  segment->SetPosition(Vec3(10, 4, 0));
  ExpectNear(segment->LocalPosition(), Vec3(0, 2, 0));
  segment->SetRotation(engine::IdentityQuat());
  ExpectNear(segment->Forward(), Vec3(0, 0, 1));
}

TEST_F(Transforms, SetParentKeepsTheWorldPlacementOrTheLocalOne) {
  engine::Transform& cart = world.CreateObject("cart").GetTransform();
  cart.SetLocalPosition(Vec3(0, 0, 5));

  cart.SetParent(truck, true);
  ExpectNear(cart.Position(), Vec3(0, 0, 5));
  ExpectNear(cart.Forward(), Vec3(0, 0, 1));
  ExpectNear(cart.LossyScale(), Vec3(1));
  EXPECT_THAT(truck->Children(), testing::Contains(&cart));

  cart.SetParent(nullptr, false);
  EXPECT_EQ(cart.Parent(), nullptr);
  EXPECT_THAT(truck->Children(), testing::Not(testing::Contains(&cart)));

  engine::Transform& box = world.CreateObject("box").GetTransform();
  box.SetLocalPosition(Vec3(1, 0, 0));
  box.SetParent(truck, false);  // keeps local (1,0,0), so it lands where the segment is
  ExpectNear(box.Position(), segment->Position());
}

TEST_F(Transforms, ParentingIntoItsOwnSubtreeIsRefused) {
  truck->SetParent(segment);
  truck->SetParent(truck);
  EXPECT_EQ(truck->Parent(), nullptr);
  EXPECT_EQ(segment->Parent(), truck);
  EXPECT_EQ(log.Errors().size(), 2u);
  EXPECT_THAT(log.Errors()[0], testing::HasSubstr("descendants"));
}

TEST_F(Transforms, ParentInAnotherWorldIsRefused) {
  engine::World other(2);
  engine::Transform& foreign = other.CreateObject("foreign").GetTransform();
  segment->SetParent(&foreign);
  EXPECT_EQ(segment->Parent(), truck);
  EXPECT_THAT(log.Errors(), testing::ElementsAre(testing::HasSubstr("another world")));
}

TEST_F(Transforms, LookAtTurnsForwardToTheTarget) {
  segment->LookAt(Vec3(10, 0, 10));  // from (10,0,-2): straight along +z
  ExpectNear(segment->Forward(), Vec3(0, 0, 1));
  ExpectNear(segment->Up(), Vec3(0, 1, 0));
  const engine::Quat before = segment->Rotation();
  segment->LookAt(segment->Position());  // nowhere to look: unchanged
  EXPECT_EQ(segment->Rotation(), before);
}

TEST_F(Transforms, ReparentingUnderAnInactiveParentDeactivates) {
  engine::GameObject& shelf = world.CreateObject("shelf");
  shelf.SetActive(false);
  engine::GameObject& item = world.CreateObject("item");
  item.GetTransform().SetParent(&shelf.GetTransform());
  EXPECT_FALSE(item.ActiveInHierarchy());
  item.GetTransform().SetParent(nullptr);
  EXPECT_TRUE(item.ActiveInHierarchy());
}

}  // namespace
