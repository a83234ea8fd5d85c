#pragma once
// One scene: it owns every GameObject, hands out generational handles, and runs the frame.
//
// World::Step(delta), in order:
//   1 clock   2 input (systems)   3 Start   4 Update   5 routines   6 tweens (systems)
//   7 LateUpdate   8 draw (systems)   9 destroy flush
// Components created during Update get Start at the next frame's step 3, before their first
// Update. Destroy marks at once; handles keep resolving until the flush frees the object.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

namespace detail {
size_t NextSystemIndex();
// A small number per system type, handed out on first use: the World's lookup is one index.
template <class T>
size_t SystemIndex() {
  static const size_t index = NextSystemIndex();
  return index;
}
}  // namespace detail

class World {
 public:
  explicit World(uint64_t seed = 1);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Advances the world by one frame of `realDelta` seconds.
  void Step(float realDelta = kFixedStep);
  const Time& GetTime() const { return time; }
  // 0 stops game time; real time goes on.
  void SetTimeScale(float scale);
  Random& GetRandom() { return random; }
  const Random& GetRandom() const { return random; }

  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // A fresh copy of the template with its root at a world position and rotation. Awake and
  // OnEnable of all its components run inside the call, after the whole copy is built.
  // Returns nullptr, with an error line, for a template without a builder.
  GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation,
                          Transform* parent = nullptr);
  // The same, with the root at the parent's origin.
  GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);

  void Destroy(GameObject* object);
  void Destroy(Component* component);
  template <class T>
  void Destroy(const Ref<T>& ref) {
    if (T* object = ref.Get()) {
      Destroy(object);
    } else {
      LogMissing("Destroy");
    }
  }

  Object* Resolve(ObjectId id) const;
  bool Exists(ObjectId id) const { return Resolve(id) != nullptr; }

  // The first component of type T in creation order, on an active object unless told
  // otherwise, and not being destroyed.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& object : objects) {
      if (!object || object->IsBeingDestroyed()) continue;
      if (!includeInactive && !object->ActiveInHierarchy()) continue;
      if (T* found = object->template GetComponent<T>()) return found;
    }
    return nullptr;
  }

  // Objects not yet freed, in creation order.
  size_t ObjectCount() const { return liveObjects; }
  template <class Fn>
  void ForEachObject(Fn&& fn) const {
    for (const auto& object : objects) {
      if (object) fn(static_cast<const GameObject&>(*object));
    }
  }

  // The system of type T, created on first use.
  template <class T>
  T& GetSystem() {
    const size_t index = detail::SystemIndex<T>();
    if (index < systemsByType.size() && systemsByType[index] != nullptr) {
      return static_cast<T&>(*systemsByType[index]);
    }
    auto created = std::make_unique<T>();
    T& result = *created;
    if (index >= systemsByType.size()) systemsByType.resize(index + 1, nullptr);
    systemsByType[index] = &result;
    systems.push_back(std::move(created));
    return result;
  }

  RoutineScheduler& Routines() { return routines; }

  // Called by GameObject, Transform and Component when their state changes.
  void OnHierarchyChanged(GameObject& object);
  void RefreshComponent(Component& component);
  void AttachComponent(GameObject& object, std::unique_ptr<Component> component,
                       ComponentHooks hooks);

 private:
  struct Slot {
    uint32_t generation = 1;
    Object* object = nullptr;
  };

  void Register(Object& object);
  void Unregister(Object& object);
  void Propagate(GameObject& object, bool parentActive);
  void MarkDestroyed(GameObject& object);
  void RunSystems(void (WorldSystem::*phase)(World&));
  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void FlushDestroyed();
  void FreeComponent(Component& component);
  // Freed entries of the per-frame lists and the object list are left as nulls (tombstones)
  // and squeezed out, in order, once they are a quarter of a list.
  static void Squeeze(std::vector<Component*>& list, size_t& dead, bool late);
  void SqueezeObjects();
  void LogMissing(const char* operation) const;

  Time time;
  Random random;
  RoutineScheduler routines{*this};
  std::vector<std::unique_ptr<WorldSystem>> systems;  // in the order they were made
  std::vector<WorldSystem*> systemsByType;             // by detail::SystemIndex

  std::vector<Slot> slots{1};  // slot 0 is never handed out
  std::vector<uint32_t> freeSlots;
  std::vector<std::unique_ptr<GameObject>> objects;  // creation order; freed ones null
  size_t liveObjects = 0;

  std::vector<Component*> updateList;  // creation order; freed ones null
  std::vector<Component*> lateUpdateList;
  size_t deadUpdates = 0;
  size_t deadLateUpdates = 0;
  std::vector<ObjectId> startQueue;
  std::vector<Component*> pendingAwake;
  int buildDepth = 0;

  std::vector<ObjectId> doomedObjects;
  std::vector<ObjectId> doomedComponents;
  bool stepping = false;
};

}  // namespace engine
