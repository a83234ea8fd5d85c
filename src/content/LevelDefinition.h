#pragma once
// A level template as content describes it: its static scene, the counter and machine
// anchors, and the director's authored values.
#include <filesystem>
#include <string>
#include <vector>

#include "content/CoordinatorSettings.h"
#include "content/SceneryPiece.h"
#include "engine/core/Math.h"

namespace content {

enum class LevelKind { Stall, Truck };

struct LevelDefinition {
  std::filesystem::path file;  // where it came from, for messages
  std::string name;
  LevelKind kind = LevelKind::Stall;
  std::vector<SceneryPiece> scenery;
  // Counter i stands at anchor i; counters face the street (negative z), machines behind.
  std::vector<engine::Vec3> counterPositions;
  std::vector<engine::Vec3> machinePositions;
  CoordinatorSettings coordinator;
};

}  // namespace content
