// A renderer's look: shared materials swapped in one call, per-renderer tints, bad input.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "support/WorldFixture.h"

namespace {

using engine::Color;
using engine::Material;
using engine::MeshRenderer;
using engine::PrimitiveMesh;
using testing::ElementsAre;
using testing::HasSubstr;

using MeshRendererTest = testing_support::WorldFixture;

TEST_F(MeshRendererTest, SwappingOneRenderersMaterialLeavesTheOthersSharing) {
  const auto waiting = Material::Create("customer", Color(0.2f, 0.4f, 0.8f));
  const auto served = Material::Create("served", Color(0.3f, 0.9f, 0.3f));
  auto& first = world.CreateObject("a").AddComponent<MeshRenderer>(PrimitiveMesh::Capsule, waiting);
  auto& second =
      world.CreateObject("b").AddComponent<MeshRenderer>(PrimitiveMesh::Capsule, waiting);
  // Same mesh and same material, so two renderers cost one batch.
  EXPECT_EQ(engine::CollectDrawList(world).meshes.size(), 1u);

  first.SetMaterial(served);
  EXPECT_EQ(first.GetMaterial(), served);
  EXPECT_EQ(second.GetMaterial(), waiting);
  // No tint has been set, so the final colour is the material's colour unchanged.
  EXPECT_EQ(first.FinalColor(), served->color);
  const engine::DrawList list = engine::CollectDrawList(world);
  // The swap splits the shared batch in two. It changes which material the first renderer points
  // to and leaves the waiting material as it was, which is why the second renderer keeps its look.
  ASSERT_EQ(list.meshes.size(), 2u);
  EXPECT_EQ(list.meshes[0].material, served) << "the first-created renderer's batch leads";
  EXPECT_EQ(list.meshes[1].material, waiting);
  EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(MeshRendererTest, TintMultipliesTheMaterialForOneRendererOnly) {
  const auto wood = Material::Create("wood", Color(0.8f, 0.6f, 0.4f, 1.0f));
  auto& tinted = world.CreateObject("a").AddComponent<MeshRenderer>(PrimitiveMesh::Box, wood);
  world.CreateObject("b").AddComponent<MeshRenderer>(PrimitiveMesh::Box, wood);
  tinted.SetTint(Color(0.5f, 1.0f, 1.0f, 0.5f));

  const engine::DrawList list = engine::CollectDrawList(world);
  // The tint travels in each instance's colour, not in the material, so both boxes can still be
  // drawn together.
  ASSERT_EQ(list.meshes.size(), 1u) << "a tint does not split the batch";
  ASSERT_EQ(list.meshes[0].instances.size(), 2u);
  // Channel by channel: 0.8 × 0.5 = 0.4, green and blue times 1 stay at 0.6 and 0.4, and alpha is
  // 1 × 0.5.
  EXPECT_EQ(list.meshes[0].instances[0].color, Color(0.4f, 0.6f, 0.4f, 0.5f));
  EXPECT_EQ(list.meshes[0].instances[1].color, wood->color);
}

TEST_F(MeshRendererTest, MissingMaterialOrUnknownMeshIsAnErrorAndDrawsTheDefaults) {
  auto& renderer = world.CreateObject("a").AddComponent<MeshRenderer>();
  EXPECT_EQ(renderer.GetMaterial(), Material::Default()) << "no material given: no error";
  EXPECT_THAT(log.Errors(), testing::IsEmpty());

  renderer.SetMaterial(nullptr);
  // The cast makes a value that names no shape. The renderer stores the box in its place, so later
  // reads see a valid mesh.
  renderer.SetMesh(static_cast<PrimitiveMesh>(9));
  EXPECT_EQ(renderer.GetMaterial(), Material::Default());
  EXPECT_EQ(renderer.Mesh(), PrimitiveMesh::Box);
  // Exactly two errors, in the order of the calls: reading the replaced values back adds none.
  EXPECT_THAT(log.Errors(),
              ElementsAre(HasSubstr("no material given"), HasSubstr("no primitive mesh 9")));
}

}  // namespace
