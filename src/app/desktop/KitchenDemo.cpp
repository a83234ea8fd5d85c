/*
 * Builds the demo's scene into a world: camera, stall, machines, chefs, and the KitchenLoop that
 * then drives them. The templates are looked up first, by the names the first level gives. The
 * level is instantiated next because the machines go on its anchors, whose number also sets how
 * many chefs there are. The loop is handed its spots, machines and chefs during the build and
 * gives out rounds later, from its own Update.
 */
#include "app/desktop/KitchenDemo.h"

#include <string>
#include <vector>

#include "content/LevelPrefab.h"
#include "content/LevelTemplate.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "simulation/stations/TemplateLibrary.h"

namespace app {

namespace {

// Chefs hand over just behind the counter, on the kitchen side.
constexpr float kBehindCounter = 0.9f;

void AddCamera(engine::World& world) {
  engine::GameObject& object = world.CreateObject("Main Camera");
  object.GetTransform().SetPosition(engine::Vec3(0.0f, 16.0f, -8.0f));
  object.GetTransform().LookAt(engine::Vec3(0.0f, 0.0f, -2.2f));
  engine::Camera& camera = object.AddComponent<engine::Camera>();
  camera.SetMainTag(true);
  camera.SetFieldOfView(40.0f);
}

}  // namespace

KitchenDemo BuildKitchenDemo(engine::World& world, const content::GameContent& content) {
  KitchenDemo demo;
  // Copies keep what they need (a machine its product kind), so the library may go after.
  const simulation::TemplateLibrary templates(content);
  // Both early returns come before the first object is made, so they leave the world untouched and
  // the loop empty.
  if (content.levels.empty()) return demo;
  const auto& definition = content.levels.front();
  const engine::Prefab* chefPrefab = templates.Chef(definition->coordinator.chefPrefab);
  const engine::Prefab* machinePrefab = templates.Machine(definition->coordinator.machinePrefab);
  if (chefPrefab == nullptr || machinePrefab == nullptr) return demo;

  AddCamera(world);
  engine::GameObject* level = world.Instantiate(content::MakeLevelPrefab(definition));
  const auto& anchors = level->GetComponent<content::LevelTemplate>()->machinePositions;
  // The demo looks down into the kitchen, which the awning would hide.
  for (engine::Transform* part : level->GetTransform().Children()) {
    for (engine::Transform* piece : part->Children()) {
      const std::string& name = piece->GetGameObject().Name();
      // rfind from position 0 can match only at the start, so this is a prefix test.
      if (name.rfind("Awning", 0) == 0) piece->GetGameObject().SetActive(false);
    }
  }
  engine::GameObject& kitchen = world.CreateObject("Kitchen");
  auto& loop = kitchen.AddComponent<KitchenLoop>();
  demo.loop = &loop;

  std::vector<engine::Vec3> spots;
  for (const engine::Vec3& counter : definition->counterPositions) {
    // A counter at (2, 0, -3) gives the spot (2, 1, -2.1).
    spots.push_back(counter + engine::Vec3(0.0f, 1.0f, kBehindCounter));
  }
  loop.SetCounterSpots(spots);

  for (size_t i = 0; i < anchors.size(); ++i) {
    engine::GameObject* copy = world.Instantiate(
        *machinePrefab, anchors[i]->GetTransform().Position(), engine::IdentityQuat());
    copy->SetName("Machine " + std::to_string(i + 1));
    auto& machine = *copy->GetComponent<simulation::Machine>();
    // With a single anchor the one machine stays as its template made it.
    if (i + 1 == anchors.size() && i > 0) machine.Upgrade();
    machine.Add();
    loop.AddMachine(machine);
  }
  const size_t chefCount = anchors.size() + 1;
  for (size_t i = 0; i < chefCount; ++i) {
    // Centres the row on x = 0 with 1.2 between neighbours: four chefs stand at -1.8, -0.6, 0.6
    // and 1.8.
    const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(chefCount - 1)) * 1.2f;
    engine::GameObject* copy =
        world.Instantiate(*chefPrefab, engine::Vec3(x, 1.0f, -1.6f), engine::IdentityQuat());
    copy->SetName("Chef " + std::to_string(i + 1));
    auto& chef = *copy->GetComponent<simulation::Chef>();
    if (i == 0) chef.Upgrade();
    loop.AddChef(chef);
  }
  return demo;
}

}  // namespace app
