#include "view/Billboard.h"

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace view {

void Billboard::Awake() { cam = engine::Camera::Main(GetWorld()); }

void Billboard::LateUpdate() {
  engine::Camera* camera = cam.Get();
  if (camera == nullptr || camera->IsBeingDestroyed()) {
    // A restarted level brings a new camera; face that one.
    cam = engine::Camera::Main(GetWorld());
    camera = cam.Get();
    if (camera == nullptr) return;
  }
  const engine::Transform& eye = camera->GetTransform();
  engine::Transform& transform = GetTransform();
  transform.LookAt(transform.Position() + eye.Forward(), eye.Up());
}

}  // namespace view
