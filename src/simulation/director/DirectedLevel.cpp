#include "simulation/director/DirectedLevel.h"

#include <string>

#include "content/LevelPrefab.h"
#include "content/LevelTemplate.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "simulation/director/Coordinator.h"

namespace simulation {

namespace {

engine::GameObject* FindDescendant(engine::GameObject& root, const std::string& name) {
  for (engine::Transform* child : root.GetTransform().Children()) {
    engine::GameObject& object = child->GetGameObject();
    if (object.Name() == name) return &object;
    if (engine::GameObject* found = FindDescendant(object, name)) return found;
  }
  return nullptr;
}

void Configure(Coordinator& director, const content::LevelTemplate& level,
               const TemplateLibrary& templates) {
  const content::CoordinatorSettings& settings = level.Coordinator();
  // Content has checked that the names exist; a missing one leaves an empty template, which
  // makes nothing and says so.
  if (const engine::Prefab* prefab = templates.Chef(settings.chefPrefab)) {
    director.chefPrefab = *prefab;
  }
  if (const engine::Prefab* prefab = templates.Customer(settings.customerPrefab)) {
    director.customerPrefab = *prefab;
  }
  if (const engine::Prefab* prefab = templates.Machine(settings.machinePrefab)) {
    director.machinePrefab = *prefab;
  }
  if (const engine::Prefab* prefab = templates.Counter(settings.counterPrefab)) {
    director.counterPrefab = *prefab;
  }
  director.placeObject = settings.placeObject;
  director.counterPositions = level.counterPositions;
  director.machinePositions = level.machinePositions;
  director.popularityObjects = settings.popularityObjects;
  director.popularityObjectPositions = level.popularityObjectPositions;
  director.chefUpgrades = UpgradeScriptableObject::FromTiers(settings.chefUpgrades);
  director.chef2Upgrades = UpgradeScriptableObject::FromTiers(settings.chef2Upgrades);
  director.machineUpgrades = UpgradeScriptableObject::FromTiers(settings.machineUpgrades);
  director.machine2Upgrades = UpgradeScriptableObject::FromTiers(settings.machine2Upgrades);
  director.incomeUpgrades = UpgradeScriptableObject::FromTiers(settings.incomeUpgrades);
  director.popularityUpgrades = UpgradeScriptableObject::FromTiers(settings.popularityUpgrades);
  director.pedestrianSpawnPosition = settings.pedestrianSpawnPosition;
  director.pedestrianDestroyPosition = settings.pedestrianDestroyPosition;
  director.minPedestrianSpawnInterval = settings.minPedestrianSpawnInterval;
  director.customerSpawnProbability = settings.customerSpawnProbability;
  director.maxSpeed = settings.maxSpeed;
  director.minTapInterval = settings.minTapInterval;
  director.speedChange = settings.speedChange;
  director.autoTap = settings.autoTap;
  if (!settings.popularityBoostVisuals.empty()) {
    engine::GameObject* visuals =
        FindDescendant(director.GetGameObject(), settings.popularityBoostVisuals);
    if (visuals == nullptr) {
      engine::LogError("Level " + level.Definition().name + ": no object \"" +
                       settings.popularityBoostVisuals + "\" for the popularity boost");
    } else {
      visuals->SetActive(false);  // shown only while a boost runs
      director.popularityBoostVisuals = visuals;
    }
  }
}

}  // namespace

engine::Prefab MakeDirectedLevelPrefab(std::shared_ptr<const content::LevelDefinition> definition,
                                       std::shared_ptr<const TemplateLibrary> templates) {
  engine::Prefab prefab = content::MakeLevelPrefab(definition);
  prefab.build = [scene = std::move(prefab.build),
                  templates = std::move(templates)](engine::GameObject& root) {
    scene(root);
    const auto* level = root.GetComponent<content::LevelTemplate>();
    if (level == nullptr) return;
    Configure(root.AddComponent<Coordinator>(), *level, *templates);
  };
  return prefab;
}

}  // namespace simulation
