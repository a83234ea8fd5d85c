#include "truck/PlaceObject.h"

#include <string>
#include <utility>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace truck {

void PlaceObject::StartPlacingObject(
    simulation::Coordinator* newCoordinator, engine::GameObject* newObj,
    std::vector<engine::Ref<engine::GameObject>> newSnapPositions) {
  coordinator = newCoordinator;
  obj = newObj;
  snapPositions = std::move(newSnapPositions);
  if (engine::GameObject* object = Live(obj)) {
    snapBackPosition = object->GetTransform().Position();
  } else {
    engine::LogError("PlaceObject: StartPlacingObject has no object to place");
  }
}

void PlaceObject::OnFingerDown() { isDragging = true; }

void PlaceObject::OnFingerUpdate(engine::Vec3 position) {
  if (!isDragging) return;
  MoveTo(dragable, position);
  snapIndex = -1;
  for (size_t i = 0; i < snapPositions.size(); ++i) {
    engine::GameObject* point = Live(snapPositions[i]);
    if (point == nullptr) continue;
    const engine::Vec3 snap = point->GetTransform().Position();
    // The first point in reach wins, even when a later one is nearer: the list is a preference.
    if (glm::length(snap - position) <= maxSnapDistance) {
      MoveTo(obj, snap);
      snapIndex = static_cast<int>(i);
      return;
    }
  }
  MoveTo(obj, position);
}

void PlaceObject::OnFingerUp() {
  isDragging = false;
  if (snapIndex != -1) return;
  MoveTo(dragable, snapBackPosition);
  MoveTo(obj, snapBackPosition);
}

void PlaceObject::Awake() {
  auto& input = GetWorld().GetSystem<engine::InputSystem>();
  input.SubscribeFingerDown(*this, [this](const engine::Finger& f) { HandleFingerDown(f); });
  input.SubscribeFingerUpdate(*this, [this](const engine::Finger& f) { HandleFingerUpdate(f); });
  input.SubscribeFingerUp(*this, [this](const engine::Finger& f) { HandleFingerUp(f); });
}

void PlaceObject::OnDisable() {
  // Disabled mid-drag, the finger's lift will never be heard: release now, so the object is
  // not left hanging under a finger that is gone.
  if (!boundFinger) return;
  boundFinger.reset();
  if (!IsBeingDestroyed()) OnFingerUp();
}

void PlaceObject::MoveTo(const engine::Ref<engine::GameObject>& target, engine::Vec3 position) {
  if (engine::GameObject* object = Live(target)) object->GetTransform().SetPosition(position);
}

void PlaceObject::HandleFingerDown(const engine::Finger& finger) {
  // A finger on a button is the UI's, and a second finger does not take over the drag.
  if (finger.isOverUi || boundFinger) return;
  boundFinger = finger.id;
  warnedNoCamera = false;
  OnFingerDown();
}

void PlaceObject::HandleFingerUpdate(const engine::Finger& finger) {
  if (boundFinger != finger.id) return;
  if (std::optional<engine::Vec3> position = FingerWorldPosition(finger)) {
    OnFingerUpdate(*position);
  }
}

void PlaceObject::HandleFingerUp(const engine::Finger& finger) {
  if (boundFinger != finger.id) return;
  boundFinger.reset();
  OnFingerUp();
}

std::optional<engine::Vec3> PlaceObject::FingerWorldPosition(const engine::Finger& finger) {
  engine::Camera* camera = engine::Camera::Main(GetWorld());
  if (camera == nullptr) {
    if (!warnedNoCamera) {
      warnedNoCamera = true;
      engine::LogError("PlaceObject: finger " + std::to_string(finger.id) +
                       " is dragging but there is no main camera");
    }
    return std::nullopt;
  }
  const engine::Ray ray = camera->ScreenPointToRay(finger.screenPosition);
  // A finger above the horizon points at no spot on the floor: that move is skipped.
  std::optional<float> distance =
      ray.IntersectPlane(engine::Vec3(0.0f, dragPlaneHeight, 0.0f), engine::Vec3(0.0f, 1.0f, 0.0f));
  if (!distance) return std::nullopt;
  return ray.GetPoint(*distance);
}

}  // namespace truck
