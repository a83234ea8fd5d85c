/*
 * Runs a scene frame by frame and decides when its objects wake, start, update and go. Creating
 * and attaching register an object under an id, and RefreshComponent then drives Awake, OnEnable
 * and OnDisable as activation changes. The per-frame lists hold raw pointers to owned components,
 * so nothing is freed while a pass walks them: Destroy only marks and queues ids, and
 * FlushDestroyed, at the end of Step or in the destructor, runs the last callbacks and frees.
 * Callbacks may re-enter this code, which is why flags are set before a callback and growing lists
 * are walked by index.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace engine {
namespace {

// OnDestroy may destroy more objects; each round frees what the last one marked. A cascade
// longer than this is left for the next frame rather than looping for ever.
constexpr int kMaxFlushRounds = 64;

// Keeps Awake and OnEnable back until a template copy is complete.
class BuildScope {
 public:
  // A count rather than a flag, because a builder may itself call Instantiate: the depth then goes
  // 1, 2, 1, 0, and only the return to 0 lets components wake.
  explicit BuildScope(int& depth) : depth(depth) { ++depth; }
  ~BuildScope() { --depth; }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;

 private:
  int& depth;
};

}  // namespace

namespace detail {
// One counter serves all worlds, so a system type has the same index in each of them. Relaxed
// order is enough, as only distinct numbers matter.
size_t NextSystemIndex() {
  static std::atomic<size_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace detail

Object* ResolveObject(const World* world, ObjectId id) {
  return world != nullptr ? world->Resolve(id) : nullptr;
}

World::World(uint64_t seed) : random(seed) {}

// Marking the roots is enough, as MarkDestroyed walks down to their children. It runs no
// callbacks, so the list cannot change during the loop; the flush then calls OnDisable and
// OnDestroy while the world's members still exist.
World::~World() {
  for (const auto& object : objects) {
    if (object && object->GetTransform().Parent() == nullptr) Destroy(object.get());
  }
  FlushDestroyed();
}

void World::SetTimeScale(float scale) {
  // NaN fails >=, so the negated test catches it together with negatives; infinity passes that
  // test and needs isfinite.
  if (!(scale >= 0.0f) || !std::isfinite(scale)) {
    LogError("SetTimeScale: the scale must be a finite number of 0 or more, got " +
             std::to_string(scale) + "; using 0");
    scale = 0.0f;
  }
  time.timeScale = scale;
}

void World::Step(float realDelta) {
  // A nested frame would flush objects that the outer passes still hold pointers to.
  if (stepping) {
    LogError("World::Step called from inside a frame; ignored");
    return;
  }
  if (!(realDelta >= 0.0f) || !std::isfinite(realDelta)) {
    LogError("World::Step: the delta must be a finite number of seconds of 0 or more, got " +
             std::to_string(realDelta) + "; stepping 0");
    realDelta = 0.0f;
  }
  stepping = true;
  // Clocks move before the first phase, so all phases of a frame see the same time. With a delta
  // of 0.02 and a scale of 0.5, clock gains 0.01 and realClock 0.02.
  ++time.frameCount;
  time.realDeltaTime = realDelta;
  time.deltaTime = realDelta * time.timeScale;
  time.realClock += realDelta;
  time.clock += time.deltaTime;

  RunSystems(&WorldSystem::Input);
  RunStarts();
  RunUpdates();
  routines.ResumeDue();
  RunSystems(&WorldSystem::Animate);
  RunLateUpdates();
  RunSystems(&WorldSystem::Draw);
  FlushDestroyed();
  stepping = false;
}

// A system created during a phase still gets that phase, as size() is read afresh each time round.
void World::RunSystems(void (WorldSystem::*phase)(World&)) {
  // By index: a phase may create the first instance of another system, which grows the list.
  for (size_t i = 0; i < systems.size(); ++i) (systems[i].get()->*phase)(*this);
}

// --- objects and handles ---------------------------------------------------------------

void World::Register(Object& object) {
  uint32_t index = 0;
  if (!freeSlots.empty()) {
    index = freeSlots.back();
    freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[index].object = &object;
  object.id = ObjectId{index, slots[index].generation};
  object.world = this;
}

// Raising the generation makes old ids stale: after {5, 1} is freed the slot holds generation 2,
// so {5, 1} resolves to null and the next object there gets {5, 2}.
void World::Unregister(Object& object) {
  Slot& slot = slots[object.id.index];
  slot.object = nullptr;
  // A slot whose generation would wrap is retired, so no old id can ever match again.
  if (slot.generation == std::numeric_limits<uint32_t>::max()) return;
  ++slot.generation;
  freeSlots.push_back(object.id.index);
}

Object* World::Resolve(ObjectId id) const {
  if (id.index == 0 || id.index >= slots.size()) return nullptr;
  const Slot& slot = slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject& object = *owned;
  Register(object);
  object.listIndex = objects.size();
  objects.push_back(std::move(owned));
  ++liveObjects;
  if (parent != nullptr) {
    object.transform.SetParent(parent, false);  // also settles activeInHierarchy
  }
  return object;
}

GameObject* World::Instantiate(const Prefab& prefab, Vec3 position, Quat rotation,
                               Transform* parent) {
  if (!prefab.build) {
    LogError("Instantiate: template \"" + prefab.name + "\" has no builder; nothing was made");
    return nullptr;
  }
  GameObject* root = nullptr;
  // Remembers where this copy's components begin. A nested call made by a builder leaves its
  // components in the list, and the outermost call wakes them all.
  const size_t firstPending = pendingAwake.size();
  {
    BuildScope scope(buildDepth);
    root = &CreateObject(prefab.name, parent);
    root->transform.SetPosition(position);
    root->transform.SetRotation(rotation);
    prefab.build(*root);
  }
  if (buildDepth == 0) {
    // Wake in creation order; Awake may add components of its own, which wake at once.
    std::vector<Component*> waking(pendingAwake.begin() + static_cast<long>(firstPending),
                                   pendingAwake.end());
    // Taken off the list before the first Awake, which may call Instantiate itself and use
    // pendingAwake again.
    pendingAwake.resize(firstPending);
    for (Component* component : waking) RefreshComponent(*component);
  }
  return root;
}

GameObject* World::Instantiate(const Prefab& prefab, Transform* parent) {
  const Vec3 position = parent != nullptr ? parent->Position() : Vec3(0.0f);
  const Quat rotation = parent != nullptr ? parent->Rotation() : IdentityQuat();
  return Instantiate(prefab, position, rotation, parent);
}

// Links and registers the component before it can wake, so Awake may use its object, transform,
// world and id. A component joins only the lists its hooks name, and the index stored with it lets
// FreeComponent clear its entry without a search.
void World::AttachComponent(GameObject& object, std::unique_ptr<Component> owned,
                            ComponentHooks hooks) {
  Component& component = *owned;
  component.gameObject = &object;
  component.transform = &object.transform;
  Register(component);
  object.components.push_back(std::move(owned));
  if (hooks.update) {
    component.updateIndex = static_cast<uint32_t>(updateList.size());
    updateList.push_back(&component);
  }
  if (hooks.lateUpdate) {
    component.lateUpdateIndex = static_cast<uint32_t>(lateUpdateList.size());
    lateUpdateList.push_back(&component);
  }
  if (object.IsBeingDestroyed()) {
    // Added to an object already on its way out: it goes with it, without waking.
    component.beingDestroyed = true;
    return;
  }
  if (buildDepth > 0) {
    pendingAwake.push_back(&component);
  } else {
    RefreshComponent(component);
  }
}

// --- activation ------------------------------------------------------------------------

void World::RefreshComponent(Component& component) {
  // Brings one component in line with its flags and its object, and calls nothing when they
  // already agree, so callers may repeat it freely.
  if (component.IsBeingDestroyed()) return;
  const GameObject& object = *component.gameObject;
  if (!component.awoken) {
    if (!object.activeInHierarchy) return;  // Awake waits for the first activation
    // Set first, so that if Awake changes the activation and comes back here, it is not run twice.
    component.awoken = true;
    component.Awake();
    if (component.IsBeingDestroyed()) return;
  }
  const bool shouldBeLive = component.enabled && object.activeInHierarchy;
  if (shouldBeLive == component.live) return;
  component.live = shouldBeLive;
  if (shouldBeLive) {
    // Queued once, by id: the flag stops a second entry when a component is turned off and on
    // before RunStarts, and an id simply stops resolving if the component is freed first.
    if (!component.started && !component.startQueued) {
      component.startQueued = true;
      startQueue.push_back(component.Id());
    }
    component.OnEnable();
  } else {
    component.OnDisable();
  }
}

void World::OnHierarchyChanged(GameObject& object) {
  const Transform* parent = object.transform.Parent();
  Propagate(object, parent == nullptr || parent->owner->activeInHierarchy);
}

// An object is active when its own flag and those of its ancestors are set. Under an inactive
// parent a child with activeSelf true gets false, and becomes active again when the parent does.
void World::Propagate(GameObject& object, bool parentActive) {
  const bool active = parentActive && object.activeSelf;
  const bool changed = active != object.activeInHierarchy;
  object.activeInHierarchy = active;
  if (changed) {
    // Callbacks may add components or re-parent children: index, and copy the child list.
    for (size_t i = 0; i < object.components.size(); ++i) {
      Component& component = *object.components[i];
      if (!active) routines.StopAll(component);
      RefreshComponent(component);
    }
  }
  const std::vector<Transform*> children = object.transform.Children();
  for (Transform* child : children) Propagate(*child->owner, active);
}

// --- the frame -------------------------------------------------------------------------

void World::RunStarts() {
  // Start may create components that queue themselves; they start in this same pass.
  for (size_t i = 0; i < startQueue.size(); ++i) {
    auto* component = static_cast<Component*>(Resolve(startQueue[i]));
    if (component == nullptr) continue;
    // Cleared even when Start is skipped below, so a component that is off now can queue again
    // when it is next enabled.
    component->startQueued = false;
    if (component->started || !component->live || component->IsBeingDestroyed()) continue;
    component->started = true;
    component->Start();
  }
  startQueue.clear();
}

void World::RunUpdates() {
  // Components added during the pass are not updated until they have started.
  const size_t count = updateList.size();
  // By index, as Update may add components and move the list's storage. Entries leave the list
  // only in the flush, so count stays in range.
  for (size_t i = 0; i < count; ++i) {
    Component* component = updateList[i];
    if (component != nullptr && component->live && component->started &&
        !component->IsBeingDestroyed()) {
      component->Update();
    }
  }
}

void World::RunLateUpdates() {
  const size_t count = lateUpdateList.size();
  for (size_t i = 0; i < count; ++i) {
    Component* component = lateUpdateList[i];
    if (component != nullptr && component->live && component->started &&
        !component->IsBeingDestroyed()) {
      component->LateUpdate();
    }
  }
}

// --- destruction -----------------------------------------------------------------------

void World::LogMissing(const char* operation) const {
  LogError(std::string(operation) + ": the object no longer exists");
}

void World::Destroy(GameObject* object) {
  if (object == nullptr) {
    LogError("Destroy: no object given");
    return;
  }
  // Ids count within one world, so another world's id could name an unrelated object here.
  if (&object->GetWorld() != this) {
    LogError("Destroy: \"" + object->Name() + "\" belongs to another world");
    return;
  }
  MarkDestroyed(*object);
}

// Runs no callbacks; it marks the subtree, so passes still to come in this frame skip it. Children
// queue their own ids as well, which the flush passes over when the parent is doomed too.
void World::MarkDestroyed(GameObject& object) {
  if (object.IsBeingDestroyed()) return;
  object.beingDestroyed = true;
  doomedObjects.push_back(object.Id());
  for (const auto& component : object.components) component->beingDestroyed = true;
  for (Transform* child : object.transform.Children()) MarkDestroyed(*child->owner);
}

void World::Destroy(Component* component) {
  if (component == nullptr) {
    LogError("Destroy: no component given");
    return;
  }
  if (&component->GetWorld() != this) {
    LogError("Destroy: the component belongs to another world");
    return;
  }
  if (component->IsBeingDestroyed()) return;
  component->beingDestroyed = true;
  doomedComponents.push_back(component->Id());
}

void World::FlushDestroyed() {
  for (int round = 0; !doomedObjects.empty() || !doomedComponents.empty(); ++round) {
    if (round == kMaxFlushRounds) {
      LogError("Destroy: OnDestroy keeps destroying more objects; the rest waits a frame");
      break;
    }
    // Takes this round's work away, so ids queued by the callbacks below land in empty lists and
    // wait for the next round.
    const std::vector<ObjectId> objectIds = std::move(doomedObjects);
    const std::vector<ObjectId> componentIds = std::move(doomedComponents);
    doomedObjects.clear();
    doomedComponents.clear();

    // Whole subtrees, parents before children, from each doomed object whose parent stays.
    // Children parented under a doomed object after it was marked go with it.
    std::vector<GameObject*> batch;
    auto collect = [&batch](auto& self, GameObject& object) -> void {
      object.beingDestroyed = true;
      batch.push_back(&object);
      for (Transform* child : object.transform.Children()) self(self, *child->owner);
    };
    for (ObjectId id : objectIds) {
      auto* object = static_cast<GameObject*>(Resolve(id));
      if (object == nullptr) continue;
      const Transform* parent = object->transform.Parent();
      // Its parent is doomed as well, and collecting from there reaches it; taking it here too
      // would put it in the batch twice.
      if (parent != nullptr && parent->owner->IsBeingDestroyed()) continue;
      collect(collect, *object);
    }
    std::vector<Component*> loose;
    for (ObjectId id : componentIds) {
      auto* component = static_cast<Component*>(Resolve(id));
      if (component != nullptr && !component->gameObject->IsBeingDestroyed()) {
        loose.push_back(component);
      }
    }

    // Each component gets its last callbacks once, OnDisable before OnDestroy. One that never woke
    // gets neither.
    auto finish = [](Component& component) {
      if (component.callbacksDone) return;
      component.callbacksDone = true;
      component.beingDestroyed = true;
      if (component.live) {
        component.live = false;
        component.OnDisable();
      }
      if (component.awoken) component.OnDestroy();
    };
    // All callbacks of the round run before anything in it is unregistered, so an OnDestroy can
    // still resolve the others. By index, as a callback may add a component, which arrives already
    // marked.
    for (GameObject* object : batch) {
      for (size_t i = 0; i < object->components.size(); ++i) finish(*object->components[i]);
    }
    for (Component* component : loose) finish(*component);

    // Unhook everything first, while the memory is still there to read.
    for (Component* component : loose) FreeComponent(*component);
    for (GameObject* object : batch) {
      for (const auto& component : object->components) FreeComponent(*component);
      Transform* parent = object->transform.Parent();
      if (parent != nullptr && !parent->owner->IsBeingDestroyed()) object->transform.Detach();
      Unregister(*object);
      object->id = ObjectId{};
      --liveObjects;
    }
    Squeeze(updateList, deadUpdates, false);
    Squeeze(lateUpdateList, deadLateUpdates, true);

    for (Component* component : loose) {
      std::erase_if(component->gameObject->components,
                    [component](const auto& c) { return c.get() == component; });
    }
    // Freed in creation order, as a sweep of the list would.
    std::sort(batch.begin(), batch.end(),
              [](const GameObject* a, const GameObject* b) { return a->listIndex < b->listIndex; });
    for (GameObject* object : batch) objects[object->listIndex].reset();
    if (!batch.empty()) SqueezeObjects();
  }
}

// Ends what still leads to the component: its routines, its slot and its list entries. Must run
// once per component, as each call adds to the dead counts that decide when to squeeze.
void World::FreeComponent(Component& component) {
  routines.StopAll(component);
  Unregister(component);
  component.id = ObjectId{};
  if (component.updateIndex != Component::kNotListed) {
    updateList[component.updateIndex] = nullptr;
    ++deadUpdates;
  }
  if (component.lateUpdateIndex != Component::kNotListed) {
    lateUpdateList[component.lateUpdateIndex] = nullptr;
    ++deadLateUpdates;
  }
}

void World::Squeeze(std::vector<Component*>& list, size_t& dead, bool late) {
  // With 100 entries, 24 dead ones give 96 and the list stays; the 25th gives 100 and it shrinks
  // to 75.
  if (dead * 4 < list.size()) return;
  size_t kept = 0;
  for (Component* component : list) {
    if (component == nullptr) continue;
    (late ? component->lateUpdateIndex : component->updateIndex) = static_cast<uint32_t>(kept);
    list[kept++] = component;
  }
  list.resize(kept);
  dead = 0;
}

void World::SqueezeObjects() {
  // Needs liveObjects already lowered and the freed entries already null: the difference is then
  // the number of holes.
  if ((objects.size() - liveObjects) * 4 < objects.size()) return;
  size_t kept = 0;
  for (auto& object : objects) {
    if (!object) continue;
    object->listIndex = kept;
    objects[kept++] = std::move(object);
  }
  objects.resize(kept);
}

}  // namespace engine
