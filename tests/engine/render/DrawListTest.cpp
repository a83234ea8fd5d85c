// The draw list: grouping into one batch per mesh and material, a stable order, only what
// is really on screen, billboards and particles apart.
#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "support/WorldFixture.h"

namespace {

using engine::BillboardMode;
using engine::Color;
using engine::DrawList;
using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::PrimitiveMesh;
using engine::Quat;
using engine::Vec3;

class DrawListTest : public testing_support::WorldFixture {
 protected:
  // Returns the component so that a test can go on to place it or set its billboard mode. With a
  // parent given, the new object becomes its child and its local transform is relative to that
  // parent.
  MeshRenderer& Add(const std::string& name, PrimitiveMesh mesh, const engine::SharedMaterial& m,
                    engine::Transform* parent = nullptr) {
    return world.CreateObject(name, parent).AddComponent<MeshRenderer>(mesh, m);
  }

  // Two materials are enough to need two batches for one mesh: renderers batch together only when
  // both mesh and material match.
  engine::SharedMaterial red = Material::Create("red", Color(1, 0, 0));
  engine::SharedMaterial blue = Material::Create("blue", Color(0, 0, 1));
};

// Four renderers make three batches: red boxes, red spheres, blue boxes. The shelf is created last
// yet joins the stall's batch, so a batch takes its place from the first renderer that needed it,
// and instances inside it keep creation order.
TEST_F(DrawListTest, GroupsByMeshAndMaterialInCreationOrder) {
  MeshRenderer& parent = Add("stall", PrimitiveMesh::Box, red);
  parent.GetTransform().SetLocalPosition(Vec3(4, 0, 0));
  parent.GetTransform().SetLocalEulerAngles(Vec3(0, 90, 0));
  Add("ball", PrimitiveMesh::Sphere, red);
  Add("crate", PrimitiveMesh::Box, blue);
  MeshRenderer& child = Add("shelf", PrimitiveMesh::Box, red, &parent.GetTransform());
  child.GetTransform().SetLocalPosition(Vec3(0, 1, 2));
  child.GetTransform().SetLocalScale(Vec3(2, 1, 1));

  const DrawList list = engine::CollectDrawList(world);
  ASSERT_EQ(list.meshes.size(), 3u);
  EXPECT_EQ(list.meshes[0].mesh, PrimitiveMesh::Box);
  EXPECT_EQ(list.meshes[0].material, red);
  EXPECT_EQ(list.meshes[1].mesh, PrimitiveMesh::Sphere);
  EXPECT_EQ(list.meshes[2].material, blue);
  ASSERT_EQ(list.meshes[0].instances.size(), 2u);
  EXPECT_EQ(list.meshes[0].instances[0].world, parent.GetTransform().LocalToWorldMatrix());
  EXPECT_EQ(list.meshes[0].instances[1].world, child.GetTransform().LocalToWorldMatrix());
  // The child's matrix carries its parent's turn: local +z (2 units) ends up along world +x.
  const Vec3 origin(list.meshes[0].instances[1].world[3]);
  // The parent's quarter turn about y takes local (0, 1, 2) to (2, 1, 0), and its position (4, 0,
  // 0) makes that (6, 1, 0). The child's own scale stretches the box but does not move its origin.
  EXPECT_NEAR(origin.x, 6.0f, 1e-5f);
  EXPECT_NEAR(origin.y, 1.0f, 1e-5f);
  EXPECT_NEAR(origin.z, 0.0f, 1e-5f);
  EXPECT_TRUE(list.billboards.empty());
  EXPECT_TRUE(list.particles.empty());
  // The count sums the instances over the mesh batches: 2 + 1 + 1.
  EXPECT_EQ(list.MeshInstanceCount(), 4u);
}

TEST_F(DrawListTest, LeavesOutWhatIsNotOnScreen) {
  // One way to take a renderer off the screen, with the name a failure prints. The world is passed
  // along because the destroying cases go through it.
  struct Case {
    const char* name;
    std::function<void(MeshRenderer&, engine::World&)> hide;
  };
  const Case cases[] = {
      {"invisible", [](MeshRenderer& r, engine::World&) { r.SetVisible(false); }},
      {"disabled", [](MeshRenderer& r, engine::World&) { r.SetEnabled(false); }},
      {"inactive", [](MeshRenderer& r, engine::World&) { r.GetGameObject().SetActive(false); }},
      {"inactive parent",
       [](MeshRenderer& r, engine::World&) {
         r.GetTransform().Parent()->GetGameObject().SetActive(false);
       }},
      {"object destroyed",
       [](MeshRenderer& r, engine::World& w) { w.Destroy(&r.GetGameObject()); }},
      {"parent destroyed",
       [](MeshRenderer& r, engine::World& w) {
         w.Destroy(&r.GetTransform().Parent()->GetGameObject());
       }},
      {"component destroyed", [](MeshRenderer& r, engine::World& w) { w.Destroy(&r); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own world, so an object hidden or destroyed by one case cannot change the
    // counts of the next.
    engine::World scene;
    GameObject& holder = scene.CreateObject("holder");
    // The cone hangs outside the holder, so the cases that act on the parent must leave it drawn.
    // Its mesh differs from the doomed box, which lets the checks at the end tell which of the two
    // is left.
    scene.CreateObject("kept").AddComponent<MeshRenderer>(PrimitiveMesh::Cone, red);
    auto& doomed = scene.CreateObject("doomed", &holder.GetTransform())
                       .AddComponent<MeshRenderer>(PrimitiveMesh::Box, red);
    // Both must be drawn first; otherwise a count of one after hiding would prove nothing.
    ASSERT_EQ(engine::CollectDrawList(scene).MeshInstanceCount(), 2u);
    c.hide(doomed, scene);
    // Still in memory until the flush, but no longer drawn.
    const DrawList list = engine::CollectDrawList(scene);
    // One batch, not two: a batch whose last instance went away must not stay behind empty.
    ASSERT_EQ(list.meshes.size(), 1u);
    EXPECT_EQ(list.meshes[0].mesh, PrimitiveMesh::Cone);
    EXPECT_EQ(list.MeshInstanceCount(), 1u);
  }
}

// All four share the red material, and the three quads share a mesh too, so only the billboard
// mode can split them. The two camera-facing bars meet in one batch although the upright sign was
// created between them.
TEST_F(DrawListTest, BillboardsAreBatchedApartByMode) {
  Add("box", PrimitiveMesh::Box, red);
  Add("bar", PrimitiveMesh::Quad, red).SetBillboard(BillboardMode::FaceCamera);
  Add("sign", PrimitiveMesh::Quad, red).SetBillboard(BillboardMode::Upright);
  Add("bar2", PrimitiveMesh::Quad, red).SetBillboard(BillboardMode::FaceCamera);

  const DrawList list = engine::CollectDrawList(world);
  ASSERT_EQ(list.meshes.size(), 1u);
  ASSERT_EQ(list.billboards.size(), 2u);
  EXPECT_EQ(list.billboards[0].billboard, BillboardMode::FaceCamera);
  EXPECT_EQ(list.billboards[0].instances.size(), 2u);
  EXPECT_EQ(list.billboards[1].billboard, BillboardMode::Upright);
}

TEST_F(DrawListTest, ParticlesAreGroupedByMaterialAndTakeItsColour) {
  const auto smoke = Material::Create("smoke", Color(0.5f, 0.5f, 0.5f, 1), false);
  engine::ParticleSettings puff;
  // With no steady rate the burst is the only source, so each effect holds exactly three particles
  // after one step, and the two visible effects give six.
  puff.rate = 0;
  puff.burstCount = 3;
  puff.startColor = Color(1, 1, 1, 0.5f);
  GameObject& first = world.CreateObject("first");
  first.AddComponent<engine::ParticleEffect>(puff).SetMaterial(smoke);
  world.CreateObject("second").AddComponent<engine::ParticleEffect>(puff).SetMaterial(smoke);
  auto& hidden = world.CreateObject("hidden").AddComponent<engine::ParticleEffect>(puff);
  first.GetTransform().SetPosition(Vec3(1, 2, 3));
  // The step emits the bursts, so the effects must be placed before it. The third effect is
  // deactivated only afterwards and never got the smoke material; if it were still collected, the
  // counts below would not hold.
  world.Step();
  hidden.GetGameObject().SetActive(false);

  const DrawList list = engine::CollectDrawList(world);
  ASSERT_EQ(list.particles.size(), 1u);
  EXPECT_EQ(list.particles[0].material, smoke);
  ASSERT_EQ(list.ParticleCount(), 6u);
  EXPECT_EQ(list.particles[0].particles[0].position, Vec3(1, 2, 3));
  // Start colour times material colour: white at half alpha times opaque grey gives grey at half
  // alpha. The particles have just been emitted, so neither colour nor size has begun to move
  // towards its end value.
  EXPECT_EQ(list.particles[0].particles[0].color, Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_FLOAT_EQ(list.particles[0].particles[0].size, puff.startSize);
}

TEST_F(DrawListTest, RefillingReplacesTheOldContents) {
  MeshRenderer& box = Add("box", PrimitiveMesh::Box, red);
  DrawList list;
  // This overload fills a list the caller keeps, so one list can serve many frames. The second
  // call has to drop the red batch altogether: left in place, even without instances, it would
  // make the size 2.
  engine::CollectDrawList(world, list);
  box.SetMaterial(blue);
  engine::CollectDrawList(world, list);
  ASSERT_EQ(list.meshes.size(), 1u);
  EXPECT_EQ(list.meshes[0].material, blue);
  EXPECT_EQ(list.MeshInstanceCount(), 1u);
}

// --- BillboardMatrix: the rotation the backend swaps in ----------------------------------

TEST(BillboardMatrix, KeepsPositionAndScaleAndTakesTheCamerasTurn) {
  const Quat own = engine::QuatFromEuler(Vec3(10, 20, 30));
  // Translation times rotation times scale puts the position in column 3 and makes the lengths of
  // columns 0 to 2 the scales. The checks on the upright matrix read them from there.
  const engine::Mat4 world = glm::translate(engine::Mat4(1), Vec3(1, 2, 3)) * glm::mat4_cast(own) *
                             glm::scale(engine::Mat4(1), Vec3(2, 3, 1));
  const Quat camera = engine::QuatFromEuler(Vec3(30, 200, 0));  // pitched down, turned round

  EXPECT_EQ(engine::BillboardMatrix(world, BillboardMode::None, camera), world);

  const engine::Mat4 facing = engine::BillboardMatrix(world, BillboardMode::FaceCamera, camera);
  // The same product as the input with the camera's rotation in place of the object's own, so
  // nothing of the old turn may remain.
  const engine::Mat4 expected = glm::translate(engine::Mat4(1), Vec3(1, 2, 3)) *
                                glm::mat4_cast(camera) * glm::scale(engine::Mat4(1), Vec3(2, 3, 1));
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) EXPECT_NEAR(facing[col][row], expected[col][row], 1e-5f);
  }

  // Upright: stands straight (local up is world up) and looks along the camera's heading.
  const engine::Mat4 upright = engine::BillboardMatrix(world, BillboardMode::Upright, camera);
  const Vec3 up = glm::normalize(Vec3(upright[1]));
  const Vec3 forward = glm::normalize(Vec3(upright[2]));
  // The camera's forward axis without its vertical part. At 30 degrees of pitch about 0.87 of its
  // length is left, hence the second normalisation before the dot product can be compared with 1.
  Vec3 heading = camera * Vec3(0, 0, 1);
  heading = glm::normalize(Vec3(heading.x, 0, heading.z));
  EXPECT_NEAR(up.y, 1.0f, 1e-5f);
  EXPECT_NEAR(glm::dot(forward, heading), 1.0f, 1e-5f);
  EXPECT_NEAR(glm::length(Vec3(upright[1])), 3.0f, 1e-5f) << "scale kept";
  EXPECT_EQ(Vec3(upright[3]), Vec3(1, 2, 3));
}

TEST(BillboardMatrix, UprightUnderACameraLookingStraightDownStillStands) {
  // Pitched by 90 degrees, the camera's forward axis is vertical and has no horizontal part.
  // Normalising that flattened heading would divide by zero, so the upright mode needs another way
  // to choose a direction.
  const Quat down = engine::QuatFromEuler(Vec3(90, 0, 0));
  const engine::Mat4 m = engine::BillboardMatrix(engine::Mat4(1), BillboardMode::Upright, down);
  EXPECT_NEAR(m[1][1], 1.0f, 1e-5f);
  // The input has unit scale, so a determinant of size 1 shows that the axes have not collapsed; a
  // NaN would fail here as well.
  EXPECT_NEAR(std::abs(glm::determinant(m)), 1.0f, 1e-5f);
}

}  // namespace
