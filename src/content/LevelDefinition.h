#pragma once
// A level template as content describes it: its static scene and camera, the counter and
// machine anchors, and the director's authored values.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/CoordinatorSettings.h"
#include "content/SceneryPiece.h"
#include "content/TruckDefinition.h"
#include "engine/core/Math.h"

namespace content {

enum class LevelKind { Stall, Truck };

// Where the level is watched from, in the level's own space.
struct LevelCamera {
  engine::Vec3 position{0.0f, 18.0f, -18.0f};
  engine::Vec3 lookAt{0.0f, 1.0f, -2.5f};
  float fieldOfView = 40.0f;  // vertical, degrees
  // The world rectangle (around the origin, seen from the camera) that must stay in view at
  // any screen shape; 0 keeps fieldOfView as authored.
  float fitWidth = 0.0f;
  float fitHeight = 0.0f;
};

struct LevelDefinition {
  std::filesystem::path file;  // where it came from, for messages
  std::string name;
  LevelKind kind = LevelKind::Stall;
  std::vector<SceneryPiece> scenery;
  LevelCamera camera;
  // Counter i stands at anchor i; counters face the street (negative z), machines behind. A
  // truck brings its own as it grows.
  std::vector<engine::Vec3> counterPositions;
  std::vector<engine::Vec3> machinePositions;
  CoordinatorSettings coordinator;
  std::optional<TruckDefinition> truck;  // truck levels only
};

}  // namespace content
