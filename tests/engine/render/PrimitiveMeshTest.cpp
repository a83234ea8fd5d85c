// The built-in meshes: small, unit-sized and centred, closed, wound outward, unit normals.
#include <cmath>
#include <map>
#include <numbers>
#include <ostream>
#include <tuple>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/PrimitiveMesh.h"
#include "support/LogCapture.h"

namespace {

using engine::MeshData;
using engine::PrimitiveMesh;
using engine::Vec3;

constexpr float kPi = std::numbers::pi_v<float>;

// What one built-in mesh must look like. The vertex and index counts are compared exactly, so
// changing how finely a shape is divided means changing its row too.
struct MeshCase {
  PrimitiveMesh mesh;
  size_t vertices;
  size_t indices;
  Vec3 size;     // bounding box
  float volume;  // of the smooth shape the mesh approximates; 0 for the open quad
};

// The box has 6 faces of 4 vertices and 2 triangles, hence 24 and 36. The capsule has radius 0.25,
// so its caps take half of the height: its volume is a cylinder of length 0.5 plus one whole
// sphere.
const MeshCase kCases[] = {
    {PrimitiveMesh::Box, 24, 36, Vec3(1, 1, 1), 1.0f},
    {PrimitiveMesh::Sphere, 86, 504, Vec3(1, 1, 1), kPi / 6.0f},
    {PrimitiveMesh::Cylinder, 50, 144, Vec3(1, 1, 1), kPi / 4.0f},
    {PrimitiveMesh::Capsule, 74, 432, Vec3(0.5f, 1, 0.5f),
     kPi * 0.0625f * 0.5f + 4.0f / 3.0f * kPi * 0.015625f},
    {PrimitiveMesh::Cone, 37, 72, Vec3(1, 1, 1), kPi * 0.25f / 3.0f},
    {PrimitiveMesh::Quad, 4, 6, Vec3(1, 1, 0), 0.0f},
};

// GoogleTest finds this by argument type and prints the mesh's name in failures instead of the raw
// bytes of the case.
void PrintTo(const MeshCase& c, std::ostream* os) { *os << engine::PrimitiveMeshName(c.mesh); }

class PrimitiveMeshes : public testing::TestWithParam<MeshCase> {};

TEST_P(PrimitiveMeshes, AreSmallUnitSizedCentredAndUnitNormal) {
  const MeshCase& c = GetParam();
  const MeshData& mesh = engine::GetPrimitiveMeshData(c.mesh);
  EXPECT_EQ(mesh.vertices.size(), c.vertices);
  EXPECT_EQ(mesh.indices.size(), c.indices);
  ASSERT_EQ(mesh.indices.size() % 3, 0u);

  Vec3 lo(1e9f), hi(-1e9f);
  for (const MeshData::Vertex& v : mesh.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
  }
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(hi[axis] - lo[axis], c.size[axis], 1e-5f) << "axis " << axis;
    // The two ends cancel only if the box is centred on the origin.
    EXPECT_NEAR(hi[axis] + lo[axis], 0.0f, 1e-5f) << "centred on axis " << axis;
  }
  for (uint16_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());
}

TEST_P(PrimitiveMeshes, TrianglesFaceTheirNormalsAndCloseTheShape) {
  const MeshCase& c = GetParam();
  const MeshData& mesh = engine::GetPrimitiveMeshData(c.mesh);
  // Directed edges by position: a closed, consistently wound surface has each edge once in
  // each direction. Flat-shaded faces have their own vertices, hence positions, not indices.
  using Key = std::tuple<float, float, float, float, float, float>;
  // The float keys match only when equal, so faces that meet must give their shared corners
  // identical coordinates. A rounding difference between them would count as an open edge.
  std::map<Key, int> edges;
  float volume = 0.0f;
  for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
    const MeshData::Vertex* v[3];
    for (int k = 0; k < 3; ++k) v[k] = &mesh.vertices[mesh.indices[t * 3 + k]];
    // Its direction follows the order of the indices, so it must agree with the stored normals.
    // Its length is twice the triangle's area, which is why almost zero means degenerate.
    const Vec3 faceNormal =
        glm::cross(v[1]->position - v[0]->position, v[2]->position - v[0]->position);
    ASSERT_GT(glm::length(faceNormal), 1e-6f) << "triangle " << t << " is degenerate";
    for (int k = 0; k < 3; ++k) {
      EXPECT_GT(glm::dot(faceNormal, v[k]->normal), 0.0f) << "triangle " << t << " is wound inward";
      const Vec3 a = v[k]->position, b = v[(k + 1) % 3]->position;
      ++edges[Key(a.x, a.y, a.z, b.x, b.y, b.z)];
    }
    // The signed volume of the tetrahedron between the origin and the triangle. Over a closed
    // surface wound outward these add up to the enclosed volume.
    volume += glm::dot(v[0]->position, glm::cross(v[1]->position, v[2]->position)) / 6.0f;
  }
  // The return comes after the loop, so the quad's triangles are still checked for winding.
  if (c.volume == 0.0f) return;  // the quad is open by design
  for (const auto& [edge, count] : edges) {
    const auto [ax, ay, az, bx, by, bz] = edge;
    const auto reverse = edges.find(Key(bx, by, bz, ax, ay, az));
    ASSERT_TRUE(reverse != edges.end() && reverse->second == count)
        << "open or twisted edge at (" << ax << ", " << ay << ", " << az << ")";
  }
  // Inscribed low-poly shapes hold a little less than the smooth ones, never more.
  EXPECT_GT(volume, c.volume * 0.8f);
  // The box has no curves to cut short and reaches its full volume, so the upper bound leaves room
  // for rounding.
  EXPECT_LT(volume, c.volume * 1.0001f);
}

// The mesh names become part of the test names, so they have to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(All, PrimitiveMeshes, testing::ValuesIn(kCases), [](const auto& info) {
  return engine::PrimitiveMeshName(info.param.mesh);
});

TEST(PrimitiveMesh, QuadFrontFacesMinusZ) {
  // An object that takes the camera's rotation looks down +z, so its front must face -z.
  for (const MeshData::Vertex& v : engine::GetPrimitiveMeshData(PrimitiveMesh::Quad).vertices) {
    EXPECT_EQ(v.normal, Vec3(0, 0, -1));
    EXPECT_EQ(v.position.z, 0.0f);
  }
}

TEST(PrimitiveMesh, NamesRoundTripAndUnknownValuesFallBackToTheBox) {
  // Relies on the mesh values running from 0 without gaps.
  for (int i = 0; i < engine::kPrimitiveMeshCount; ++i) {
    const auto mesh = static_cast<PrimitiveMesh>(i);
    EXPECT_EQ(engine::PrimitiveMeshFromName(engine::PrimitiveMeshName(mesh)), mesh);
  }
  EXPECT_EQ(engine::PrimitiveMeshFromName("box"), std::nullopt) << "names are case-sensitive";

  // Captures from here on, so the single error expected below comes from the unknown value.
  testing_support::LogCapture log;
  const auto bogus = static_cast<PrimitiveMesh>(42);
  EXPECT_STREQ(engine::PrimitiveMeshName(bogus), "Unknown");
  // Compares addresses: the fallback is the box's own data, not a copy of it.
  EXPECT_EQ(&engine::GetPrimitiveMeshData(bogus),
            &engine::GetPrimitiveMeshData(PrimitiveMesh::Box));
  EXPECT_THAT(log.Errors(), testing::ElementsAre(testing::HasSubstr("no primitive mesh 42")));
}

}  // namespace
