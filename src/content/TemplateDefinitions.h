#pragma once
// The agent and station templates as content/templates.json authors them. A level's director
// names its templates (chefPrefab, machinePrefab, customerPrefab, counterPrefab); the simulation
// turns each definition into an engine template. Positions are in the template's own space (+z
// faces away from the street, y up); looks are primitive pieces in palette colours.
#include <cstdint>
#include <string>
#include <vector>

#include "content/SceneryPiece.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "content/Palette.h"

namespace content {

// One look of a two-level template: the pieces of its model, and how its procedural
// animation moves (a walk's bob and sway, a machine's shake).
struct LookDefinition {
  std::vector<SceneryPiece> pieces;
  float bobHeight = 0.06f;
  float swayDegrees = 5.0f;
  float frequency = 1.5f;
};

struct ChefDefinition {
  std::string name;
  // The legs at level 1 (units / degrees per second); level 2 walks at moveSpeedLevel2.
  float moveSpeed = 1.5f;
  float rotationSpeed = 720.0f;
  float moveSpeedLevel2 = 2.5f;
  float takeOrderDuration = 2.0f;
  float takeOrderDurationLevel2 = 2.0f;
  LookDefinition modelLevel1;
  LookDefinition modelLevel2;
  engine::Vec3 productHolder{0.0f, 1.0f, 0.45f};
  engine::Vec3 progressBarOffset{0.0f, 2.2f, 0.0f};
};

// A machine's smoke: where it rises from and its colours from birth to death.
struct SmokeDefinition {
  engine::Vec3 position{0.0f, 1.2f, 0.0f};
  std::string startColorName;
  engine::Color startColor;
  std::string endColorName;
  engine::Color endColor;
  float rate = 14.0f;
  float lifetime = 1.4f;
  float startSize = 0.25f;
  float endSize = 0.7f;
};

struct MachineDefinition {
  std::string name;
  // The product kind it makes, by its name in content/products.json.
  std::string product;
  float waitingTime = 5.0f;
  float waitingTimeLevel2 = 5.0f;
  LookDefinition modelLevel1;
  LookDefinition modelLevel2;
  SmokeDefinition smokeLevel1;
  SmokeDefinition smokeLevel2;
  engine::Vec3 productSpawnPosition{0.0f, 1.1f, -0.5f};
  // The chefs' line: spot 0 is the working spot, in front of the machine (toward the street).
  std::vector<engine::Vec3> waitingPositions;
};

// A one-shot burst of particles that removes itself once its last particle has died.
struct BurstDefinition {
  std::string startColorName;
  engine::Color startColor;
  std::string endColorName;
  engine::Color endColor;
  int32_t burstCount = 16;
  float lifetime = 0.9f;
  float startSpeed = 2.5f;
  float startSize = 0.22f;
  float endSize = 0.08f;
  float gravity = 6.0f;  // pulls down, units per second squared
};

struct CustomerDefinition {
  std::string name;
  float moveSpeed = 1.4f;
  float rotationSpeed = 720.0f;
  // Each customer walks at moveSpeed times a factor drawn from [1, speedVariance].
  float speedVariance = 1.5f;
  LookDefinition model;
  // The piece of the model that wears the shirt: one of shirtColors per customer, and
  // finishedOrderColor once it has paid.
  std::string shirtPiece = "Body";
  std::vector<std::string> shirtColorNames;
  std::vector<engine::Color> shirtColors;
  std::string finishedOrderColorName = "customerServed";
  engine::Color finishedOrderColor = content::palette::kCustomerServed;
  engine::Vec3 productHolder{0.0f, 1.0f, 0.35f};
  // Where the order bubble floats.
  engine::Vec3 bubbleOffset{0.0f, 2.3f, 0.0f};
  BurstDefinition payFX;
};

struct CounterDefinition {
  std::string name;
  std::vector<SceneryPiece> pieces;
  // The chef's spot, on the kitchen side (+z), on the raised kitchen floor.
  engine::Vec3 takeOrderPosition{0.0f, 1.0f, 0.8f};
  // The customers' line toward the street (-z): spot 0 is the ordering spot.
  std::vector<engine::Vec3> waitingPositions;
};

struct TemplateDefinitions {
  std::vector<ChefDefinition> chefs;
  std::vector<MachineDefinition> machines;
  std::vector<CustomerDefinition> customers;
  std::vector<CounterDefinition> counters;

  const ChefDefinition* FindChef(const std::string& name) const {
    for (const ChefDefinition& chef : chefs) {
      if (chef.name == name) return &chef;
    }
    return nullptr;
  }
  const MachineDefinition* FindMachine(const std::string& name) const {
    for (const MachineDefinition& machine : machines) {
      if (machine.name == name) return &machine;
    }
    return nullptr;
  }
  const CustomerDefinition* FindCustomer(const std::string& name) const {
    for (const CustomerDefinition& customer : customers) {
      if (customer.name == name) return &customer;
    }
    return nullptr;
  }
  const CounterDefinition* FindCounter(const std::string& name) const {
    for (const CounterDefinition& counter : counters) {
      if (counter.name == name) return &counter;
    }
    return nullptr;
  }
};

}  // namespace content
