#pragma once
// The director's authored values for one level, as content gives them; the director reads
// them when it is built. Defaults are the ones a fresh director holds. Templates are named
// here and resolved once the agent and station templates exist.
#include <string>
#include <vector>

#include "content/UpgradeTier.h"
#include "engine/core/Math.h"

namespace content {

struct CoordinatorSettings {
  std::string chefPrefab;
  std::string customerPrefab;
  std::string machinePrefab;
  std::string counterPrefab;
  std::string placeObject;  // carried, never read
  std::vector<std::string> popularityObjects;
  std::vector<engine::Vec3> popularityObjectPositions;
  std::vector<UpgradeTier> chefUpgrades;
  std::vector<UpgradeTier> chef2Upgrades;
  std::vector<UpgradeTier> machineUpgrades;
  std::vector<UpgradeTier> machine2Upgrades;
  std::vector<UpgradeTier> incomeUpgrades;
  std::vector<UpgradeTier> popularityUpgrades;
  engine::Vec3 pedestrianSpawnPosition{-15.0f, 0.0f, -9.0f};
  engine::Vec3 pedestrianDestroyPosition{15.0f, 0.0f, -9.0f};
  float minPedestrianSpawnInterval = 0.5f;
  float customerSpawnProbability = 1.0f;
  float maxSpeed = 3.0f;
  float minTapInterval = 2.0f;
  float speedChange = 2.0f;
  std::string popularityBoostVisuals;
  bool autoTap = false;
};

}  // namespace content
