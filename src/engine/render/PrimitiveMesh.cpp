#include "engine/render/PrimitiveMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kSlices = 12;
constexpr int kSphereStacks = 8;
constexpr int kCapsuleCapStacks = 3;  // per hemisphere, equator included
constexpr float kPi = std::numbers::pi_v<float>;

constexpr std::array<const char*, kPrimitiveMeshCount> kNames = {"Box",     "Sphere", "Cylinder",
                                                                 "Capsule", "Cone",   "Quad"};

uint16_t Index(const MeshData& mesh) { return static_cast<uint16_t>(mesh.vertices.size()); }

// Angle runs from +x toward -z, so that walking the ring with +y up is counter-clockwise
// seen from outside.
Vec3 RingDirection(int slice) {
  const float theta = 2.0f * kPi * static_cast<float>(slice) / static_cast<float>(kSlices);
  return Vec3(std::cos(theta), 0.0f, -std::sin(theta));
}

// A flat square face of side 1 centred on `centre`; cross(u, v) must equal `normal`.
void AddFace(MeshData& mesh, Vec3 centre, Vec3 normal, Vec3 u, Vec3 v) {
  const uint16_t first = Index(mesh);
  const Vec3 hu = u * 0.5f;
  const Vec3 hv = v * 0.5f;
  for (Vec3 corner : {centre - hu - hv, centre + hu - hv, centre + hu + hv, centre - hu + hv}) {
    mesh.vertices.push_back({corner, normal});
  }
  for (int i : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(static_cast<uint16_t>(first + i));
}

// Two triangles joining ring `lower` to ring `upper` (first vertex of each, kSlices apiece).
void JoinRings(MeshData& mesh, uint16_t lower, uint16_t upper) {
  for (int j = 0; j < kSlices; ++j) {
    const int next = (j + 1) % kSlices;
    const auto l0 = static_cast<uint16_t>(lower + j), l1 = static_cast<uint16_t>(lower + next);
    const auto u0 = static_cast<uint16_t>(upper + j), u1 = static_cast<uint16_t>(upper + next);
    mesh.indices.insert(mesh.indices.end(), {l0, l1, u1, l0, u1, u0});
  }
}

// A fan from one centre vertex to a ring; `up` says which side the fan faces.
void Fan(MeshData& mesh, uint16_t centre, uint16_t ring, bool up) {
  for (int j = 0; j < kSlices; ++j) {
    const auto a = static_cast<uint16_t>(ring + j);
    const auto b = static_cast<uint16_t>(ring + (j + 1) % kSlices);
    if (up) {
      mesh.indices.insert(mesh.indices.end(), {centre, a, b});
    } else {
      mesh.indices.insert(mesh.indices.end(), {centre, b, a});
    }
  }
}

uint16_t AddRing(MeshData& mesh, float y, float radius, float normalY) {
  const uint16_t first = Index(mesh);
  const float horizontal = std::sqrt(std::max(0.0f, 1.0f - normalY * normalY));
  for (int j = 0; j < kSlices; ++j) {
    const Vec3 dir = RingDirection(j);
    mesh.vertices.push_back({dir * radius + Vec3(0.0f, y, 0.0f),
                             glm::normalize(dir * horizontal + Vec3(0.0f, normalY, 0.0f))});
  }
  return first;
}

MeshData MakeBox() {
  MeshData mesh;
  const Vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  AddFace(mesh, x * 0.5f, x, y, z);
  AddFace(mesh, -x * 0.5f, -x, z, y);
  AddFace(mesh, y * 0.5f, y, z, x);
  AddFace(mesh, -y * 0.5f, -y, x, z);
  AddFace(mesh, z * 0.5f, z, x, y);
  AddFace(mesh, -z * 0.5f, -z, y, x);
  return mesh;
}

MeshData MakeQuad() {
  MeshData mesh;
  AddFace(mesh, Vec3(0.0f), Vec3(0, 0, -1), Vec3(0, 1, 0), Vec3(1, 0, 0));
  return mesh;
}

// A sphere-like grid: a pole, rings at the given latitudes (radians, south to north) around
// the given centre heights, and the other pole. Sphere and capsule are both this.
struct Latitude {
  float angle;
  float centreY;
};

MeshData MakeRounded(const std::vector<Latitude>& rings, float radius) {
  MeshData mesh;
  const uint16_t south = Index(mesh);
  mesh.vertices.push_back({Vec3(0.0f, rings.front().centreY - radius, 0.0f), Vec3(0, -1, 0)});
  std::vector<uint16_t> starts;
  for (const Latitude& ring : rings) {
    starts.push_back(AddRing(mesh, ring.centreY + radius * std::sin(ring.angle),
                             radius * std::cos(ring.angle), std::sin(ring.angle)));
  }
  const uint16_t north = Index(mesh);
  mesh.vertices.push_back({Vec3(0.0f, rings.back().centreY + radius, 0.0f), Vec3(0, 1, 0)});

  Fan(mesh, south, starts.front(), false);
  for (size_t i = 0; i + 1 < starts.size(); ++i) JoinRings(mesh, starts[i], starts[i + 1]);
  Fan(mesh, north, starts.back(), true);
  return mesh;
}

MeshData MakeSphere() {
  std::vector<Latitude> rings;
  for (int k = 1; k < kSphereStacks; ++k) {
    rings.push_back({-kPi / 2.0f + kPi * static_cast<float>(k) / kSphereStacks, 0.0f});
  }
  return MakeRounded(rings, 0.5f);
}

MeshData MakeCapsule() {
  // Radius 0.25 and a straight middle of 0.5: 1 tall. The two equator rings share normals,
  // so the band between them is the smooth straight part.
  constexpr float kRadius = 0.25f;
  std::vector<Latitude> rings;
  for (int k = 1; k <= kCapsuleCapStacks; ++k) {
    rings.push_back(
        {-kPi / 2.0f + kPi / 2.0f * static_cast<float>(k) / kCapsuleCapStacks, -kRadius});
  }
  for (int k = 0; k < kCapsuleCapStacks; ++k) {
    rings.push_back({kPi / 2.0f * static_cast<float>(k) / kCapsuleCapStacks, kRadius});
  }
  return MakeRounded(rings, kRadius);
}

MeshData MakeCylinder() {
  MeshData mesh;
  const uint16_t sideBottom = AddRing(mesh, -0.5f, 0.5f, 0.0f);
  const uint16_t sideTop = AddRing(mesh, 0.5f, 0.5f, 0.0f);
  JoinRings(mesh, sideBottom, sideTop);

  const uint16_t bottomCentre = Index(mesh);
  mesh.vertices.push_back({Vec3(0.0f, -0.5f, 0.0f), Vec3(0, -1, 0)});
  const uint16_t bottomRim = AddRing(mesh, -0.5f, 0.5f, -1.0f);
  Fan(mesh, bottomCentre, bottomRim, false);

  const uint16_t topCentre = Index(mesh);
  mesh.vertices.push_back({Vec3(0.0f, 0.5f, 0.0f), Vec3(0, 1, 0)});
  const uint16_t topRim = AddRing(mesh, 0.5f, 0.5f, 1.0f);
  Fan(mesh, topCentre, topRim, true);
  return mesh;
}

MeshData MakeCone() {
  // Side normals lean up by the slope: radius 0.5 over height 1.
  const Vec3 slope = glm::normalize(Vec3(1.0f, 0.5f, 0.0f));
  MeshData mesh;
  const uint16_t rim = AddRing(mesh, -0.5f, 0.5f, slope.y);
  // One apex vertex per side, with the normal halfway round that side, so shading is smooth.
  const uint16_t apex = Index(mesh);
  for (int j = 0; j < kSlices; ++j) {
    const float theta = 2.0f * kPi * (static_cast<float>(j) + 0.5f) / kSlices;
    const Vec3 dir(std::cos(theta), 0.0f, -std::sin(theta));
    mesh.vertices.push_back(
        {Vec3(0.0f, 0.5f, 0.0f), glm::normalize(dir * slope.x + Vec3(0, slope.y, 0))});
  }
  for (int j = 0; j < kSlices; ++j) {
    const auto r0 = static_cast<uint16_t>(rim + j);
    const auto r1 = static_cast<uint16_t>(rim + (j + 1) % kSlices);
    mesh.indices.insert(mesh.indices.end(), {r0, r1, static_cast<uint16_t>(apex + j)});
  }
  const uint16_t baseCentre = Index(mesh);
  mesh.vertices.push_back({Vec3(0.0f, -0.5f, 0.0f), Vec3(0, -1, 0)});
  const uint16_t baseRim = AddRing(mesh, -0.5f, 0.5f, -1.0f);
  Fan(mesh, baseCentre, baseRim, false);
  return mesh;
}

const std::array<MeshData, kPrimitiveMeshCount>& AllMeshes() {
  static const std::array<MeshData, kPrimitiveMeshCount> meshes = {
      MakeBox(), MakeSphere(), MakeCylinder(), MakeCapsule(), MakeCone(), MakeQuad()};
  return meshes;
}

}  // namespace

bool IsValid(PrimitiveMesh mesh) { return static_cast<int>(mesh) < kPrimitiveMeshCount; }

const char* PrimitiveMeshName(PrimitiveMesh mesh) {
  return IsValid(mesh) ? kNames[static_cast<size_t>(mesh)] : "Unknown";
}

std::optional<PrimitiveMesh> PrimitiveMeshFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (name == kNames[i]) return static_cast<PrimitiveMesh>(i);
  }
  return std::nullopt;
}

const MeshData& GetPrimitiveMeshData(PrimitiveMesh mesh) {
  if (!IsValid(mesh)) {
    LogError("GetPrimitiveMeshData: no primitive mesh " + std::to_string(static_cast<int>(mesh)) +
             "; using the box");
    mesh = PrimitiveMesh::Box;
  }
  return AllMeshes()[static_cast<size_t>(mesh)];
}

}  // namespace engine
