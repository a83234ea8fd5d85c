/*
 * Polls the marker in Update and hands its new x to the camera's drag component once it has moved
 * from the last position kept.
 */
#include "view/CameraFollow.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "view/SamePosition.h"

namespace view {

void CameraFollow::Start() {
  if (!followObject || !cameraDrag) {
    engine::LogError("CameraFollow on " + GetGameObject().Name() +
                     ": followObject or cameraDrag is not set; the camera will not follow");
    return;
  }
  position = followObject->GetTransform().Position();
}

void CameraFollow::Update() {
  engine::GameObject* marker = followObject.Get();
  CameraDrag* drag = cameraDrag.Get();
  if (marker == nullptr || drag == nullptr || marker->IsBeingDestroyed() ||
      drag->IsBeingDestroyed()) {
    return;
  }
  const engine::Vec3 now = marker->GetTransform().Position();
  // Measured from the last position acted on, so a slow creep adds up until it counts as a move.
  if (SamePosition(now, position)) return;
  position = now;
  drag->SetTargetPosition(position.x);
}

}  // namespace view
