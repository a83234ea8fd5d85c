#pragma once
// The agent and station templates as content/templates.json authors them. A level's director
// names its templates (chefPrefab, machinePrefab); the simulation turns each definition into
// an engine template. Positions are in the template's own space (+z faces away from the
// street, y up); looks are primitive pieces in palette colours.
#include <string>
#include <vector>

#include "content/SceneryPiece.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"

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

struct TemplateDefinitions {
  std::vector<ChefDefinition> chefs;
  std::vector<MachineDefinition> machines;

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
};

}  // namespace content
