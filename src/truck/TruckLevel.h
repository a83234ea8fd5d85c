#pragma once
// A truck level's template: the directed level plus its truck beside the director. Under the
// level's root a "Truck" object holds the Truck component, the first segment, the front with
// its buy control (a tap buys the next segment), the camera's follow point and one offer per
// authored place where a segment can be bought (a tap buys it there). The level's camera
// follows the follow point. Expects the camera rig (CameraDrag) to be on the level already.
#include <memory>

#include "content/LevelDefinition.h"
#include "engine/scene/Prefab.h"

namespace truck {

inline constexpr const char* kTruckObjectName = "Truck";

engine::Prefab WithTruck(engine::Prefab level,
                         std::shared_ptr<const content::LevelDefinition> definition);

}  // namespace truck
