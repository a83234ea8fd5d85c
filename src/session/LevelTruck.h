#pragma once
// The current level's truck, for the tools that act on it as a player or a developer would.
#include "engine/scene/World.h"
#include "truck/Truck.h"

namespace app {

// nullptr when the level has none, or between levels.
inline truck::Truck* LevelTruck(const engine::World& world) {
  truck::Truck* found = world.FindObjectOfType<truck::Truck>();
  return found != nullptr && !found->IsBeingDestroyed() ? found : nullptr;
}

}  // namespace app
