#pragma once
// The director's authored values for one level, as content gives them. DirectorTuning is what
// the director holds as it is authored (it derives from it), so each default lives here only;
// CoordinatorSettings adds the names that are resolved once the level's templates and objects
// exist.
#include <string>
#include <vector>

#include "content/UpgradeKind.h"
#include "content/UpgradeScriptableObject.h"
#include "engine/core/Math.h"

namespace content {

struct DirectorTuning {
  // The price tables, one per purchase ("chefUpgrades", ...).
  PerUpgrade<UpgradeTable> upgrades;
  engine::Vec3 pedestrianSpawnPosition{-15.0f, 0.0f, -9.0f};
  engine::Vec3 pedestrianDestroyPosition{15.0f, 0.0f, -9.0f};
  float minPedestrianSpawnInterval = 0.5f;
  float customerSpawnProbability = 1.0f;
  float maxSpeed = 3.0f;
  float minTapInterval = 2.0f;
  float speedChange = 2.0f;
  bool autoTap = false;
  // New chefs appear at a free spot of this disc of the kitchen floor (y is the floor's),
  // clear of every machine anchor: content refuses one that overlaps an anchor.
  engine::Vec3 chefSpawnPosition{0.0f, 1.0f, 0.0f};
  float chefSpawnRadius = 1.0f;
  // How far a machine reaches round its anchor, and a chef round its spot, on the floor.
  static constexpr float kMachineClearance = 0.9f;
  static constexpr float kChefClearance = 0.9f;
};

struct CoordinatorSettings : DirectorTuning {
  std::string chefPrefab;
  std::string customerPrefab;
  std::string machinePrefab;
  std::string counterPrefab;
  std::vector<engine::Vec3> popularityObjectPositions;
  std::string popularityBoostVisuals;  // an object's name inside the level
};

}  // namespace content
