#pragma once
// The base of every behaviour. The World calls the hooks below; game code overrides the ones
// it needs and never calls them itself.
//
//   Awake      once, when the component first sits on an active object (inside the call that
//              created it, or inside the SetActive that first activates it)
//   OnEnable   each time it becomes active and enabled
//   Start      once, before its first Update
//   Update     every frame while active and enabled, in creation order
//   LateUpdate every frame, after routines and tweens
//   OnDisable  each time it stops being active and enabled, and before OnDestroy
//   OnDestroy  once, at the end of the frame in which it (or its object) was destroyed
#include <cstdint>

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  GameObject& GetGameObject() const { return *gameObject; }
  Transform& GetTransform() const { return *transform; }

  bool Enabled() const { return enabled; }
  void SetEnabled(bool value);
  // Enabled, on an object that is active in the hierarchy, and woken.
  bool IsActiveAndEnabled() const { return live; }

  // Runs the routine's first step now and returns its handle. Refused, with an error line,
  // while the object is inactive or being destroyed.
  RoutineHandle StartRoutine(Routine routine);
  // Stops one of this component's routines; an ended or empty handle does nothing.
  bool StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineHandle handle) const;

  // Lifecycle hooks. Public so the World can tell at compile time which ones a type
  // overrides: only those are put on the per-frame lists.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class World;
  // The flags first: they fill the tail of Object, beside the id the per-frame loop reads.
  bool enabled = true;
  bool awoken = false;
  bool live = false;  // OnEnable ran more recently than OnDisable
  bool started = false;
  bool startQueued = false;
  bool callbacksDone = false;  // OnDisable/OnDestroy ran during the destroy flush
  // Places in the World's update and late-update lists, for removal without a search.
  static constexpr uint32_t kNotListed = UINT32_MAX;
  uint32_t updateIndex = kNotListed;
  uint32_t lateUpdateIndex = kNotListed;
  GameObject* gameObject = nullptr;
  // The object's Transform, kept here so GetTransform is one load in every Update.
  Transform* transform = nullptr;
};

}  // namespace engine
