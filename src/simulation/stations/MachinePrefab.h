#pragma once
// The machine template from its content definition and the product kind it makes:
//
//   Machine         Queue, Machine, Animator (shakes Model while working)
//     Model         what the pop scales
//       Level1      the level-1 look, with its Smoke
//       Level2      the level-2 look and its Smoke, inactive until the upgrade
//     ProductSpawn  where a product appears
//     Spot0..n      the chefs' line, spot 0 the working spot
#include "content/TemplateDefinitions.h"
#include "engine/scene/Prefab.h"
#include "simulation/products/ProductScriptableObject.h"

namespace simulation {

engine::Prefab MakeMachinePrefab(const content::MachineDefinition& definition, ProductKind product);

}  // namespace simulation
