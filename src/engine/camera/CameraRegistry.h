#pragma once
// Every camera of a world that has woken, in the order they woke, so finding the main camera
// does not walk the whole scene. Cameras add and remove themselves.
#include <vector>

#include "engine/scene/WorldSystem.h"

namespace engine {

class Camera;

class CameraRegistry : public WorldSystem {
 public:
  void Add(Camera& camera);
  void Remove(Camera& camera);

  // The first active, enabled camera tagged main that is not being destroyed.
  Camera* Main() const;
  const std::vector<Camera*>& Cameras() const { return cameras; }

 private:
  std::vector<Camera*> cameras;
};

}  // namespace engine
