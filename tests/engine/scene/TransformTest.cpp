/*
 * Checks world placement through parent chains, first against worked numbers and then against a
 * plain recomputation from local values. The fixture builds a truck with a segment below it, and
 * most tests edit one of the two or attach further objects. The Reference functions walk up to the
 * root on each call and keep nothing, which makes them the yardstick for the values Transform
 * caches. Parenting rules are covered as well: refused parents leave the hierarchy as it was and
 * log an error, and active state follows the new parent.
 */
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "support/WorldFixture.h"

namespace {

using engine::Vec3;

// Compares each axis within 1e-4, because rotations and matrix products leave small rounding
// errors.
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
  // Plain pointers into objects owned by the fixture's world, set again by SetUp for each test.
  engine::Transform* truck = nullptr;
  engine::Transform* segment = nullptr;
};

TEST_F(Transforms, WorldValuesComposeTheParentChain) {
  // Yaw 90 sends local +x to world -z; scale 2 doubles the offset.
  ExpectNear(segment->Position(), Vec3(10, 0, -2));
  // The same yaw that sends +x to -z turns the forward axis +z to +x, and the segment inherits it
  // from the truck.
  ExpectNear(segment->Forward(), Vec3(1, 0, 0));
  ExpectNear(segment->LossyScale(), Vec3(2));
  ExpectNear(segment->TransformPoint(Vec3(0)), segment->Position());
  // The inverse of the first check: the world offset (0, 0, -2) is turned back to +x and halved to
  // give (1, 0, 0).
  ExpectNear(truck->InverseTransformPoint(Vec3(10, 0, -2)), Vec3(1, 0, 0));

  segment->SetPosition(Vec3(10, 4, 0));
  // The target lies (0, 4, 0) from the truck. Yaw leaves y alone and the scale of 2 halves it, so
  // the local value is (0, 2, 0).
  ExpectNear(segment->LocalPosition(), Vec3(0, 2, 0));
  // Sets the world rotation, so the segment's local rotation has to cancel the truck's 90 degrees.
  segment->SetRotation(engine::IdentityQuat());
  ExpectNear(segment->Forward(), Vec3(0, 0, 1));
}

TEST_F(Transforms, SetParentKeepsTheWorldPlacementOrTheLocalOne) {
  engine::Transform& cart = world.CreateObject("cart").GetTransform();
  cart.SetLocalPosition(Vec3(0, 0, 5));

  // Passing true keeps the world placement, so the local values must absorb the truck's offset,
  // turn and doubled scale.
  cart.SetParent(truck, true);
  ExpectNear(cart.Position(), Vec3(0, 0, 5));
  ExpectNear(cart.Forward(), Vec3(0, 0, 1));
  ExpectNear(cart.LossyScale(), Vec3(1));
  EXPECT_THAT(truck->Children(), testing::Contains(&cart));

  // Passing false keeps the local values; the cart must also vanish from the truck's list of
  // children.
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
  // A transform counts as part of its own subtree, so this is refused like the call above and logs
  // the second error.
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
  // The direction to its own position has zero length and cannot be normalized, so the rotation
  // must stay exactly as it was.
  segment->LookAt(segment->Position());  // nowhere to look: unchanged
  EXPECT_EQ(segment->Rotation(), before);
}

TEST_F(Transforms, ReparentingUnderAnInactiveParentDeactivates) {
  engine::GameObject& shelf = world.CreateObject("shelf");
  shelf.SetActive(false);
  engine::GameObject& item = world.CreateObject("item");
  // Activity is worked out again on reparenting, although no SetActive call is made on the item.
  item.GetTransform().SetParent(&shelf.GetTransform());
  EXPECT_FALSE(item.ActiveInHierarchy());
  item.GetTransform().SetParent(nullptr);
  EXPECT_TRUE(item.ActiveInHierarchy());
}

// The world placement recomputed from the local values alone, as the cache must give it.
engine::Mat4 ReferenceMatrix(const engine::Transform& t) {
  // Read from right to left: scale first, then rotate, then move, so the offset is not scaled or
  // turned by the node's own values.
  const engine::Mat4 local = glm::translate(engine::Mat4(1.0f), t.LocalPosition()) *
                             glm::mat4_cast(t.LocalRotation()) *
                             glm::scale(engine::Mat4(1.0f), t.LocalScale());
  // The parent's matrix goes on the left, so the local step applies first and the root's last.
  return t.Parent() != nullptr ? ReferenceMatrix(*t.Parent()) * local : local;
}
engine::Quat ReferenceRotation(const engine::Transform& t) {
  return t.Parent() != nullptr ? ReferenceRotation(*t.Parent()) * t.LocalRotation()
                               : t.LocalRotation();
}
Vec3 ReferenceScale(const engine::Transform& t) {
  // A plain product per axis that ignores rotation. With uniform scales, as in the edit test, it
  // agrees with the matrix.
  return t.Parent() != nullptr ? ReferenceScale(*t.Parent()) * t.LocalScale() : t.LocalScale();
}

void ExpectMatchesReference(const engine::Transform& t, const std::string& where) {
  SCOPED_TRACE(where + ", " + t.GetGameObject().Name());
  const engine::Mat4 m = ReferenceMatrix(t);
  // The fourth column of the matrix holds the translation.
  ExpectNear(t.Position(), Vec3(m[3]));
  // A quaternion and its negation are the same rotation, so the absolute value of the dot product
  // is compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(t.Rotation(), ReferenceRotation(t))), 1.0f, 1e-5f);
  ExpectNear(t.LossyScale(), ReferenceScale(t));
  // Three different nonzero parts, so a swapped axis or a wrong sign changes the result.
  const Vec3 probe(0.5f, -1.0f, 2.0f);
  ExpectNear(t.TransformPoint(probe), Vec3(m * engine::Vec4(probe, 1.0f)));
  const engine::Mat4 cached = t.LocalToWorldMatrix();
  for (int column = 0; column < 4; ++column) ExpectNear(Vec3(cached[column]), Vec3(m[column]));
  // Uniformly scaled chains only: the inverse of a zero or skewed scale is not compared.
  ExpectNear(t.InverseTransformPoint(Vec3(m * engine::Vec4(probe, 1.0f))), probe);
}

// A chain root > arm > hand with a sibling finger, edited step by step; every world value of
// every node is read between steps, so a cache left stale by any edit shows at once.
TEST_F(Transforms, CachedWorldValuesFollowEveryEditAboveAndBelow) {
  engine::Transform& root = *truck;
  engine::Transform& arm = *segment;
  engine::Transform& hand = world.CreateObject("hand", &arm).GetTransform();
  engine::Transform& finger = world.CreateObject("finger", &hand).GetTransform();
  // Starts outside the chain, to serve later as a new parent with its own offset and rotation.
  engine::Transform& other = world.CreateObject("other").GetTransform();
  hand.SetLocalPosition(Vec3(0, 1, 2));
  finger.SetLocalPosition(Vec3(0.5f, 0, 0));
  other.SetLocalPosition(Vec3(-3, 2, 1));
  other.SetLocalEulerAngles(Vec3(10, -40, 5));
  // Listed with parents before children, so that walking it backwards reads children first.
  const std::vector<engine::Transform*> all{&root, &arm, &hand, &finger, &other};

  struct Edit {
    const char* name;
    std::function<void()> apply;
  };
  // The edits build on one another and their order matters: the arm leaves the root before "root
  // moves, arm no longer below", which must then leave it in place.
  const std::vector<Edit> edits{
      {"root moves", [&] { root.SetLocalPosition(Vec3(-4, 1, 7)); }},
      {"root turns", [&] { root.SetLocalEulerAngles(Vec3(0, 30, 20)); }},
      {"root scales", [&] { root.SetLocalScale(Vec3(3)); }},
      {"arm turns", [&] { arm.SetLocalRotation(engine::QuatFromEuler(Vec3(45, 0, 0))); }},
      {"hand placed in world", [&] { hand.SetPosition(Vec3(1, 2, 3)); }},
      {"hand turned in world", [&] { hand.SetRotation(engine::QuatFromEuler(Vec3(0, 90, 0))); }},
      {"hand to other, keeping world", [&] { hand.SetParent(&other, true); }},
      {"other moves", [&] { other.SetLocalPosition(Vec3(5, 5, 5)); }},
      {"hand back to arm, keeping local", [&] { hand.SetParent(&arm, false); }},
      {"arm to the root of the world", [&] { arm.SetParent(nullptr, true); }},
      {"root moves, arm no longer below", [&] { root.SetLocalPosition(Vec3(9, 9, 9)); }},
      {"arm under other, keeping local", [&] { arm.SetParent(&other, false); }},
      {"other scales", [&] { other.SetLocalScale(Vec3(0.5f)); }},
      {"finger looks", [&] { finger.LookAt(Vec3(0, 0, 0)); }},
  };
  // Reading everything once fills the caches before the first edit, so that edit already has old
  // values to invalidate.
  for (engine::Transform* t : all) ExpectMatchesReference(*t, "start");
  for (const Edit& edit : edits) {
    edit.apply();
    // Parents first, then children first: reading a child refreshes its ancestors, and
    // reading a parent must not leave the child behind.
    for (engine::Transform* t : all) ExpectMatchesReference(*t, edit.name);
    for (auto it = all.rbegin(); it != all.rend(); ++it) ExpectMatchesReference(**it, edit.name);
  }
  ExpectNear(hand.Position(), Vec3(ReferenceMatrix(hand)[3]));
}

TEST_F(Transforms, SkewedChainsUseTheFullMatrix) {
  // A rotated child of a non-uniformly scaled parent: its own children lie on a sheared grid.
  truck->SetLocalScale(Vec3(1, 3, 1));
  // Turning by 45 degrees under the stretched y axis is what produces the shear; position,
  // rotation and scale alone cannot describe the result.
  segment->SetLocalEulerAngles(Vec3(0, 0, 45));
  engine::Transform& tip = world.CreateObject("tip", segment).GetTransform();
  tip.SetLocalPosition(Vec3(1, 0, 0));
  const engine::Mat4 m = ReferenceMatrix(tip);
  ExpectNear(tip.Position(), Vec3(m[3]));
  // Placing the tip in the world means solving for a local position through the sheared parent
  // chain, and reading it back must return the same point.
  tip.SetPosition(Vec3(2, 2, 2));
  ExpectNear(tip.Position(), Vec3(2, 2, 2));
  // Edits the top of the chain after the tip has been read, so its cached position two levels down
  // has to be renewed.
  truck->SetLocalScale(Vec3(1, 1, 2));
  ExpectNear(tip.Position(), Vec3(ReferenceMatrix(tip)[3]));
}

}  // namespace
