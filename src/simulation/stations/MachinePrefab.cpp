/*
 * Turns a machine definition and a product kind into a prefab whose build function assembles one
 * machine. Both levels' looks are built up front, each with its own smoke, and the second is
 * switched off, so that Machine::Upgrade only has to swap which one is active. The piece models
 * are prepared once and captured; each build creates the objects and then hands the Machine
 * references to them.
 */
#include "simulation/stations/MachinePrefab.h"

#include <string>

#include "engine/render/Animator.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "simulation/stations/LookAnimation.h"
#include "simulation/stations/Machine.h"
#include "simulation/products/PieceModel.h"
#include "simulation/stations/Queue.h"

namespace simulation {

namespace {

// Rate, lifetime, sizes and colours come from the definition; spread, speed and shape are the same
// for each smoke. Emission waits for Machine::StartWorking to call Play.
engine::ParticleSettings SmokeSettings(const content::SmokeDefinition& smoke) {
  engine::ParticleSettings settings;
  settings.rate = smoke.rate;
  settings.lifetime = smoke.lifetime;
  settings.lifetimeVariation = 0.3f;
  settings.startSpeed = 0.5f;
  settings.speedVariation = 0.4f;
  settings.startSize = smoke.startSize;
  settings.endSize = smoke.endSize;
  settings.startColor = smoke.startColor;
  settings.endColor = smoke.endColor;
  settings.gravity = engine::Vec3(0.0f, 0.6f, 0.0f);  // drifts up
  settings.shape = engine::EmitterShape::Cone;
  settings.radius = 0.12f;
  settings.coneAngle = 15.0f;
  settings.playOnAwake = false;  // a new machine stands idle
  settings.maxParticles = 64;
  return settings;
}

// The smoke hangs under its level's look, so hiding that look hides its smoke too.
engine::ParticleEffect& AddSmoke(engine::GameObject& look, const content::SmokeDefinition& smoke) {
  engine::GameObject& object = look.GetWorld().CreateObject("Smoke", &look.GetTransform());
  object.GetTransform().SetLocalPosition(smoke.position);
  return object.AddComponent<engine::ParticleEffect>(SmokeSettings(smoke));
}

}  // namespace

engine::Prefab MakeMachinePrefab(const content::MachineDefinition& definition,
                                 ProductKind product) {
  engine::Prefab prefab;
  prefab.name = definition.name;
  prefab.build = [definition, product, look1 = PieceModel(definition.modelLevel1.pieces),
                  look2 = PieceModel(definition.modelLevel2.pieces)](engine::GameObject& root) {
    engine::World& world = root.GetWorld();
    auto& queue = root.AddComponent<Queue>();
    auto& machine = root.AddComponent<Machine>();
    // The animator finds its target by name, so "Model" must match the object created below. Its
    // motion comes from the level 1 look and stays the same after an upgrade.
    auto& shake =
        root.AddComponent<engine::Animator>(LookAnimation(definition.modelLevel1, "Model"));
    // Off until Machine::StartWorking enables it.
    shake.SetEnabled(false);

    engine::GameObject& model = world.CreateObject("Model", &root.GetTransform());
    engine::GameObject& level1 = world.CreateObject("Level1", &model.GetTransform());
    look1.Build(level1);
    engine::ParticleEffect& smoke1 = AddSmoke(level1, definition.smokeLevel1);
    engine::GameObject& level2 = world.CreateObject("Level2", &model.GetTransform());
    look2.Build(level2);
    engine::ParticleEffect& smoke2 = AddSmoke(level2, definition.smokeLevel2);
    level2.SetActive(false);

    engine::GameObject& spawn = world.CreateObject("ProductSpawn", &root.GetTransform());
    spawn.GetTransform().SetLocalPosition(definition.productSpawnPosition);
    // The definition's order becomes the line's order: two positions give Spot0 and Spot1, with
    // Spot0 first in the queue.
    for (size_t i = 0; i < definition.waitingPositions.size(); ++i) {
      engine::GameObject& spot =
          world.CreateObject("Spot" + std::to_string(i), &root.GetTransform());
      spot.GetTransform().SetLocalPosition(definition.waitingPositions[i]);
      queue.waitingPositions.emplace_back(&spot);
    }

    // Level 1 uses this time until Machine::Upgrade overwrites it with the level 2 value.
    machine.waitingTime = definition.waitingTime;
    machine.waitingTimeLevel2 = definition.waitingTimeLevel2;
    machine.productSpawnPosition = &spawn;
    machine.queue = &queue;
    machine.product = product;
    machine.model = &model;
    machine.modelLevel1 = &level1;
    machine.smokeLevel1 = &smoke1;
    machine.modelLevel2 = &level2;
    machine.smokeLevel2 = &smoke2;
    machine.animator = &shake;
  };
  return prefab;
}

}  // namespace simulation
