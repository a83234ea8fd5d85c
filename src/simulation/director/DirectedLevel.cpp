/*
 * Wraps the content layer's level prefab so that building it also yields a configured director.
 * The wrapped build creates the scene first, then the Coordinator is added to the same root and
 * filled from the level's settings, its anchor lists and the shared templates. The director's
 * Start later works from those values.
 */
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

// Searches depth first and returns the first match in child order, or nullptr. The root itself is
// not tested.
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
  // The tables and tuning values as authored, in one copy.
  static_cast<content::DirectorTuning&>(director) = settings;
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
  // These lists set how many counters, machines and chefs the director's Start can create, so they
  // must be filled before it runs.
  director.counterPositions = level.counterPositions;
  director.machinePositions = level.machinePositions;
  director.popularityObjectPositions = level.popularityObjectPositions;
  // An empty name means the level has no boost visuals, which is not an error; a name that matches
  // nothing is logged and the reference stays unset.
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
  // The old build function is moved into the capture before the new one is assigned, so the
  // wrapper calls the content's build and not itself. Capturing the shared pointer keeps the
  // template library alive for as long as the prefab can be built.
  prefab.build = [scene = std::move(prefab.build),
                  templates = std::move(templates)](engine::GameObject& root) {
    // Must come first: the LevelTemplate looked up next is expected on the root after this build.
    // Without one, the level is left with no director.
    scene(root);
    const auto* level = root.GetComponent<content::LevelTemplate>();
    if (level == nullptr) return;
    Configure(root.AddComponent<Coordinator>(), *level, *templates);
  };
  return prefab;
}

}  // namespace simulation
