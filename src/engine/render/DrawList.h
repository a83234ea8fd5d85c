#pragma once
// What the backend draws in one frame, read from the scene: every drawn MeshRenderer grouped
// so that each group is one instanced call, and the live particles grouped by material.
//
//   meshes      renderers without a billboard mode, one batch per (mesh, material)
//   billboards  renderers with one, one batch per (mesh, material, mode); the backend turns
//               each instance with BillboardMatrix and the camera's rotation
//   particles   one batch per material, in world space, drawn as camera-facing quads
//
// Order is deterministic: batches in the order their first member was created, instances
// in creation order within a batch. Nothing here depends on pointer values.
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/BillboardMode.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {

class World;

struct DrawList {
  struct MeshInstance {
    Mat4 world;   // the object's LocalToWorldMatrix
    Color color;  // material colour times the renderer's tint
  };
  struct MeshBatch {
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    SharedMaterial material;
    BillboardMode billboard = BillboardMode::None;
    std::vector<MeshInstance> instances;
  };
  struct ParticleInstance {
    Vec3 position;
    float size = 0.0f;
    Color color;  // the particle's colour times the material's
  };
  struct ParticleBatch {
    SharedMaterial material;
    std::vector<ParticleInstance> particles;
  };

  std::vector<MeshBatch> meshes;
  std::vector<MeshBatch> billboards;
  std::vector<ParticleBatch> particles;

  // Empties the list but keeps the batches' storage for the next fill, so a renderer that
  // collects into one list every frame allocates nothing once the scene has settled.
  void Clear();
  // A batch's instance list from the kept storage (empty, with its old capacity).
  std::vector<MeshInstance> TakeMeshStorage();
  std::vector<ParticleInstance> TakeParticleStorage();
  // Mesh and billboard instances together.
  size_t MeshInstanceCount() const;
  size_t ParticleCount() const;

 private:
  std::vector<std::vector<MeshInstance>> spareMeshStorage;
  std::vector<std::vector<ParticleInstance>> spareParticleStorage;
};

// Fills `out` from the world, replacing what it held; a batch exists only with members.
void CollectDrawList(const World& world, DrawList& out);
DrawList CollectDrawList(const World& world);
// The same after posing the animators (Animator::PoseAll): what a renderer calls to draw.
void CollectDrawList(World& world, DrawList& out);
DrawList CollectDrawList(World& world);

}  // namespace engine
