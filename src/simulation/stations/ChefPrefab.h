#pragma once
// The chef template from its content definition:
//
//   Chef            TaskManager, Moveable, QueueUser, MachineUser, ProductTaker, Progressable, Chef
//     Model         what the pop scales
//       Level1      the level-1 look, with the Animator the walk drives
//       Level2      the level-2 look and its own Animator, inactive until the upgrade
//     Hands         where a carried product hangs
//     ProgressBar   hidden until the chef works
#include "content/TemplateDefinitions.h"
#include "engine/scene/Prefab.h"

namespace simulation {

engine::Prefab MakeChefPrefab(const content::ChefDefinition& definition);

}  // namespace simulation
