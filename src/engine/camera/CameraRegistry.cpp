/*
 * Keeps non-owning pointers to cameras and finds the main one by scanning them in the order they
 * were added.
 */
#include "engine/camera/CameraRegistry.h"

#include <algorithm>

#include "engine/camera/Camera.h"

namespace engine {

void CameraRegistry::Add(Camera& camera) {
  // Adding a camera again keeps its first place, which decides between several cameras that
  // qualify in Main.
  if (std::find(cameras.begin(), cameras.end(), &camera) == cameras.end()) {
    cameras.push_back(&camera);
  }
}

void CameraRegistry::Remove(Camera& camera) { std::erase(cameras, &camera); }

Camera* CameraRegistry::Main() const {
  for (Camera* camera : cameras) {
    if (camera->HasMainTag() && camera->IsActiveAndEnabled() && !camera->IsBeingDestroyed()) {
      return camera;
    }
  }
  return nullptr;
}

}  // namespace engine
