#pragma once
// Placing an object by dragging: a handle follows the finger, the object jumps onto the
// first allowed snap point in reach of it, and a release away from every snap point sends
// both back to where the object stood when the placement began.
//
// The component binds itself to the world's finger events: the first finger that goes down
// off the UI drives the drag, and its screen position is taken to the world where the main
// camera's ray through it meets the horizontal plane at dragPlaneHeight. A finger that went
// down on the UI never drags. The four public operations can also be called directly.
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Finger.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "simulation/director/Coordinator.h"

namespace truck {

class PlaceObject : public engine::Component {
 public:
  static constexpr float kDefaultMaxSnapDistance = 1.0f;
  // The kitchen floor, where machines stand.
  static constexpr float kDefaultDragPlaneHeight = 1.0f;

  // Authored.
  engine::Ref<engine::GameObject> dragable;
  float maxSnapDistance = kDefaultMaxSnapDistance;
  float dragPlaneHeight = kDefaultDragPlaneHeight;

  // Begins placing obj over the snap points, which are listed in order of preference.
  void StartPlacingObject(simulation::Coordinator* coordinator, engine::GameObject* obj,
                          std::vector<engine::Ref<engine::GameObject>> snapPositions);
  // A finger touches.
  void OnFingerDown();
  // The finger moved to a world position.
  void OnFingerUpdate(engine::Vec3 position);
  // The finger is lifted.
  void OnFingerUp();

  bool IsDragging() const { return isDragging; }
  // The snap point the object sits on, or -1.
  int SnapIndex() const { return snapIndex; }
  engine::Vec3 SnapBackPosition() const { return snapBackPosition; }
  simulation::Coordinator* GetCoordinator() const { return Live(coordinator); }
  engine::GameObject* PlacedObject() const { return Live(obj); }
  const std::vector<engine::Ref<engine::GameObject>>& SnapPositions() const {
    return snapPositions;
  }

  void Awake() override;
  void OnDisable() override;

 private:
  // What a Ref points at, unless it is gone or on its way out.
  template <class T>
  static T* Live(const engine::Ref<T>& ref) {
    T* object = ref.Get();
    return object != nullptr && !object->IsBeingDestroyed() ? object : nullptr;
  }
  static void MoveTo(const engine::Ref<engine::GameObject>& target, engine::Vec3 position);

  void HandleFingerDown(const engine::Finger& finger);
  void HandleFingerUpdate(const engine::Finger& finger);
  void HandleFingerUp(const engine::Finger& finger);
  // Where the finger points on the drag plane, or nothing when that cannot be told.
  std::optional<engine::Vec3> FingerWorldPosition(const engine::Finger& finger);

  bool isDragging = false;
  engine::Ref<simulation::Coordinator> coordinator;  // stored, not used
  engine::Ref<engine::GameObject> obj;
  std::vector<engine::Ref<engine::GameObject>> snapPositions;
  engine::Vec3 snapBackPosition{0.0f};
  int snapIndex = -1;

  // The finger driving the drag through the bindings.
  std::optional<int> boundFinger;
  bool warnedNoCamera = false;
};

}  // namespace truck
