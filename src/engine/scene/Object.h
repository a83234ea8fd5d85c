#pragma once
// The base of everything a World hands out handles for: game objects and components.
#include "engine/scene/ObjectId.h"

namespace engine {

class World;

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  ObjectId Id() const { return id; }
  World& GetWorld() const { return *world; }
  // True from the Destroy call until the end-of-frame flush frees the object.
  bool IsBeingDestroyed() const { return beingDestroyed; }

 private:
  friend class World;
  ObjectId id;
  World* world = nullptr;
  bool beingDestroyed = false;
};

}  // namespace engine
