/*
 * Packs a chef definition into a prefab whose build function assembles the whole object tree. It
 * adds the components to the root, makes the two looks, the hands node and the progress bar, and
 * last links everything through the components' Ref fields. Those links are how the parts reach
 * each other later, for example when Chef::Upgrade swaps the looks.
 */
#include "simulation/stations/ChefPrefab.h"

#include "engine/render/Animator.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "simulation/stations/Chef.h"
#include "simulation/stations/LookAnimation.h"
#include "simulation/products/PieceModel.h"

namespace simulation {

engine::Prefab MakeChefPrefab(const content::ChefDefinition& definition) {
  engine::Prefab prefab;
  prefab.name = definition.name;
  // Definition and looks are captured by value, so the prefab does not need the caller's
  // definition to stay alive. Each look makes its materials now, and the chefs built from this
  // prefab share them.
  prefab.build = [definition, look1 = PieceModel(definition.modelLevel1.pieces),
                  look2 = PieceModel(definition.modelLevel2.pieces)](engine::GameObject& root) {
    engine::World& world = root.GetWorld();
    auto& runner = root.AddComponent<TaskManager>();
    auto& legs = root.AddComponent<Moveable>();
    auto& user = root.AddComponent<QueueUser>();
    auto& hands = root.AddComponent<MachineUser>();
    auto& taker = root.AddComponent<ProductTaker>();
    auto& progressable = root.AddComponent<Progressable>();
    auto& chef = root.AddComponent<Chef>();

    // Both looks hang under this one node, so a pop scales whichever is active and leaves the
    // hands and the bar alone.
    engine::GameObject& model = world.CreateObject("Model", &root.GetTransform());
    engine::GameObject& level1 = world.CreateObject("Level1", &model.GetTransform());
    look1.Build(level1);
    auto& walk1 = level1.AddComponent<engine::Animator>(LookAnimation(definition.modelLevel1));
    engine::GameObject& level2 = world.CreateObject("Level2", &model.GetTransform());
    look2.Build(level2);
    // No reference is kept: Chef::Upgrade finds this animator by searching under Level2 once it is
    // active.
    level2.AddComponent<engine::Animator>(LookAnimation(definition.modelLevel2));
    level2.SetActive(false);

    engine::GameObject& holder = world.CreateObject("Hands", &root.GetTransform());
    holder.GetTransform().SetLocalPosition(definition.productHolder);
    taker.SetProductHolder(&holder);
    progressable.progressBar = &ProgressBar::Create(root, definition.progressBarOffset);

    legs.taskManager = &runner;
    // The walk starts on the level-1 animator, since that look is the active one.
    legs.animator = &walk1;
    legs.moveSpeed = definition.moveSpeed;
    legs.rotationSpeed = definition.rotationSpeed;
    user.taskManager = &runner;
    user.moveable = &legs;
    hands.taskManager = &runner;
    hands.progressable = &progressable;
    hands.productTaker = &taker;

    chef.taskManager = &runner;
    chef.moveable = &legs;
    chef.queueUser = &user;
    chef.machineUser = &hands;
    chef.progressable = &progressable;
    chef.productTaker = &taker;
    chef.takeOrderDuration = definition.takeOrderDuration;
    chef.takeOrderDurationLevel2 = definition.takeOrderDurationLevel2;
    // Waits here until Upgrade copies it into the Moveable, which starts with the level-1 speed.
    chef.moveSpeed = definition.moveSpeedLevel2;
    chef.model = &model;
    chef.modelLevel1 = &level1;
    chef.modelLevel2 = &level2;
  };
  return prefab;
}

}  // namespace simulation
