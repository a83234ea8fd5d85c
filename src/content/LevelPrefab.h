#pragma once
// Turns a level definition into an engine template. A copy holds, under its root:
//   Scenery                     one MeshRenderer per authored piece
//   LevelCamera                 the main camera, where the level file puts it
//   CounterPositions            CounterAnchor0, CounterAnchor1, ... (empty nodes)
//   MachinePositions            MachineAnchor0, ...
//   PopularityObjectPositions   PopularityAnchor0, ...
// and a LevelTemplate component on the root that lists the anchors.
#include <memory>

#include "content/LevelDefinition.h"
#include "engine/scene/Prefab.h"

namespace content {

// The object under each level copy's root that carries the level's main camera.
inline constexpr const char* kLevelCameraName = "LevelCamera";

engine::Prefab MakeLevelPrefab(std::shared_ptr<const LevelDefinition> definition);

}  // namespace content
