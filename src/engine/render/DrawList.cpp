/*
 * Flattens a world into batches of mesh instances and particles that share the same drawing state.
 * Collection first clears the list, then visits the world's objects and appends each visible item
 * to a matching batch, adding a batch when none fits. Cleared batches hand their vectors to spare
 * stacks, from which new batches take storage, so a list that is reused between frames avoids
 * repeated allocation. The overloads taking a mutable world pose the animators first; the const
 * ones collect transforms as they stand.
 */
#include "engine/render/DrawList.h"

#include <utility>

#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// The returned reference points into the vector, so it holds only until another batch is added
// there.
DrawList::MeshBatch& BatchFor(DrawList& list, std::vector<DrawList::MeshBatch>& batches,
                              const MeshRenderer& r) {
  // A frame has few batches, and a run of siblings usually shares the newest one, so a
  // search from the back is enough.
  for (auto it = batches.rbegin(); it != batches.rend(); ++it) {
    // Mesh, material and billboard mode must all match, since a batch stores each of them once for
    // all its instances.
    if (it->mesh == r.Mesh() && it->material == r.GetMaterial() &&
        it->billboard == r.GetBillboard()) {
      return *it;
    }
  }
  DrawList::MeshBatch& added = batches.emplace_back();
  added.instances = list.TakeMeshStorage();
  added.mesh = r.Mesh();
  added.material = r.GetMaterial();
  added.billboard = r.GetBillboard();
  return added;
}

DrawList::ParticleBatch& BatchFor(DrawList& list, const SharedMaterial& material) {
  std::vector<DrawList::ParticleBatch>& batches = list.particles;
  for (auto it = batches.rbegin(); it != batches.rend(); ++it) {
    if (it->material == material) return *it;
  }
  DrawList::ParticleBatch& added = batches.emplace_back();
  added.particles = list.TakeParticleStorage();
  added.material = material;
  return added;
}

}  // namespace

void DrawList::Clear() {
  // Last batch first onto the stack, so the next fill's first batch gets this one's first
  // storage back: a settled scene finds each batch's capacity where it left it.
  for (std::vector<MeshBatch>* batches : {&billboards, &meshes}) {
    for (auto it = batches->rbegin(); it != batches->rend(); ++it) {
      // Clearing drops the elements but keeps the capacity, which the move then carries to the
      // spare stack. With meshes A, B and billboard C the pushes run C, B, A, so A's storage is
      // taken first.
      it->instances.clear();
      spareMeshStorage.push_back(std::move(it->instances));
    }
    batches->clear();
  }
  for (auto it = particles.rbegin(); it != particles.rend(); ++it) {
    it->particles.clear();
    spareParticleStorage.push_back(std::move(it->particles));
  }
  particles.clear();
}

std::vector<DrawList::MeshInstance> DrawList::TakeMeshStorage() {
  if (spareMeshStorage.empty()) return {};
  std::vector<MeshInstance> storage = std::move(spareMeshStorage.back());
  spareMeshStorage.pop_back();
  return storage;
}

std::vector<DrawList::ParticleInstance> DrawList::TakeParticleStorage() {
  if (spareParticleStorage.empty()) return {};
  std::vector<ParticleInstance> storage = std::move(spareParticleStorage.back());
  spareParticleStorage.pop_back();
  return storage;
}

size_t DrawList::MeshInstanceCount() const {
  size_t count = 0;
  for (const MeshBatch& batch : meshes) count += batch.instances.size();
  for (const MeshBatch& batch : billboards) count += batch.instances.size();
  return count;
}

size_t DrawList::ParticleCount() const {
  size_t count = 0;
  for (const ParticleBatch& batch : particles) count += batch.particles.size();
  return count;
}

void CollectDrawList(const World& world, DrawList& out) {
  out.Clear();
  world.ForEachObject([&out](const GameObject& object) {
    // Checked per object, so an inactive parent also hides its children.
    if (object.IsBeingDestroyed() || !object.ActiveInHierarchy()) return;
    for (const auto& component : object.Components()) {
      if (const auto* renderer = dynamic_cast<const MeshRenderer*>(component.get())) {
        if (!renderer->IsDrawn()) continue;
        auto& batches =
            renderer->GetBillboard() == BillboardMode::None ? out.meshes : out.billboards;
        BatchFor(out, batches, *renderer)
            .instances.push_back(
                {object.GetTransform().LocalToWorldMatrix(), renderer->FinalColor()});
      } else if (const auto* effect = dynamic_cast<const ParticleEffect*>(component.get())) {
        if (!effect->IsActiveAndEnabled() || effect->IsBeingDestroyed() ||
            effect->Particles().empty()) {
          continue;
        }
        // The batch is found before hidden particles are filtered out, so an effect with all of
        // them hidden can leave an empty batch.
        DrawList::ParticleBatch& batch = BatchFor(out, effect->GetMaterial());
        const Color materialColor = effect->GetMaterial()->color;
        for (const ParticleEffect::Particle& p : effect->Particles()) {
          if (!p.hidden) batch.particles.push_back({p.position, p.size, p.color * materialColor});
        }
      }
    }
  });
}

DrawList CollectDrawList(const World& world) {
  DrawList list;
  CollectDrawList(world, list);
  return list;
}

// The animated models are still posed on return; Animator::RestAll has to follow once the list is
// filled.
void CollectDrawList(World& world, DrawList& out) {
  // Must come before collecting, because the matrices are copied into the list there.
  Animator::PoseAll(world);
  // The const view selects the collecting overload; passing the mutable world would call this
  // function again without end.
  CollectDrawList(std::as_const(world), out);
}

DrawList CollectDrawList(World& world) {
  DrawList list;
  CollectDrawList(world, list);
  return list;
}

}  // namespace engine
