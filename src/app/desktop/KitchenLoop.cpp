/*
 * Drives the demo's chefs in endless rounds of queued tasks. Update looks for live chefs with no
 * tasks left; GiveRound picks a machine through BestMachine and hands the chef a whole round at
 * once. The loop then leaves that chef alone until its tasks run out, which is what starts the
 * next round. The served count and the next counter spot are shared by all chefs.
 */
#include "app/desktop/KitchenLoop.h"

#include <limits>
#include <memory>

#include "app/desktop/CallTask.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "simulation/stations/UseMachineTask.h"
#include "simulation/stations/UseQueueTask.h"
#include "simulation/tasks/MoveTask.h"
#include "simulation/tasks/WaitTask.h"

namespace app {

using simulation::Chef;
using simulation::Machine;
using simulation::TaskPtr;

// Appends to chefs and homes together, since GiveRound uses one index for both. Home is where the
// chef stands now, so place it first.
void KitchenLoop::AddChef(Chef& chef) {
  chefs.emplace_back(&chef);
  homes.push_back(chef.GetTransform().Position());
  chef.taskManager->SetSpeed(speed);
}

void KitchenLoop::AddMachine(Machine& machine) {
  machines.emplace_back(&machine);
  machine.SetSpeed(speed);
}

void KitchenLoop::SetSpeed(float value) {
  speed = value;
  for (const auto& ref : chefs) {
    if (Chef* chef = ref.Get()) chef->taskManager->SetSpeed(value);
  }
  for (const auto& ref : machines) {
    if (Machine* machine = ref.Get()) machine->SetSpeed(value);
  }
}

void KitchenLoop::Rush(float seconds) {
  SetSpeed(2.0f);
  // Without this an earlier rush would cut the new one short: with 3 s rushes started at 0 s and 2
  // s, the speed must drop at 5 s, not at 3 s.
  rushEnd.Kill();
  rushEnd = GetWorld().GetSystem<engine::TweenSystem>().DelayedCall(
      seconds, [this] { SetSpeed(1.0f); }, engine::TimeBase::Real, this);
}

void KitchenLoop::Update() {
  for (size_t i = 0; i < chefs.size(); ++i) {
    const Chef* chef = chefs[i].Get();
    if (chef != nullptr && !chef->taskManager->HasTasks()) GiveRound(i);
  }
}

Machine* KitchenLoop::BestMachine(const Chef& chef) const {
  Machine* best = nullptr;
  float bestWeight = std::numeric_limits<float>::infinity();
  for (const auto& ref : machines) {
    Machine* machine = ref.Get();
    if (machine == nullptr || machine->IsFull()) continue;
    const float weight = machine->queue->CalculateWeight(chef.queueUser.Get());
    // Strictly less, so on a tie the machine added first wins.
    if (weight < bestWeight) {
      bestWeight = weight;
      best = machine;
    }
  }
  return best;
}

void KitchenLoop::GiveRound(size_t chefIndex) {
  Chef& chef = *chefs[chefIndex];
  Machine* machine = BestMachine(chef);
  if (machine == nullptr || counterSpots.empty()) {
    // The wait counts as a task, so Update does not ask again for this chef until it is over.
    chef.taskManager->AddTask(std::make_unique<simulation::WaitTask>(1.0f));
    return;
  }
  const std::string who = chef.GetGameObject().Name();
  const std::string where = machine->GetGameObject().Name();
  const std::string what = machine->product != nullptr ? machine->product->name : "product";
  engine::LogInfo(who + " queues at " + where);
  // With three spots successive rounds get 0, 1, 2, 0, whichever chef asks.
  const engine::Vec3 spot = counterSpots[nextSpot++ % counterSpots.size()];
  // The hand-over runs many frames later, when chef or loop may be gone, so it holds refs and
  // checks them.
  engine::Ref<Chef> chefRef = &chef;
  engine::Ref<KitchenLoop> loop = this;

  std::vector<TaskPtr> round;
  round.push_back(
      std::make_unique<simulation::UseQueueTask>(machine->queue.Get(), chef.queueUser.Get()));
  round.push_back(std::make_unique<simulation::UseMachineTask>(machine, chef.machineUser.Get()));
  round.push_back(std::make_unique<CallTask>(
      [=] { engine::LogInfo(who + " carries a " + what + " away from " + where); }));
  round.push_back(std::make_unique<simulation::MoveTask>(chef.moveable.Get(), spot));
  round.push_back(std::make_unique<simulation::WaitTask>(kHandOverSeconds));
  round.push_back(std::make_unique<CallTask>([loop, chefRef, who, what] {
    Chef* holder = chefRef.Get();
    KitchenLoop* self = loop.Get();
    simulation::Product* product = holder != nullptr ? holder->productTaker->GetProduct() : nullptr;
    if (product == nullptr || self == nullptr) return;
    // Taken from the chef before it is destroyed, so the chef does not keep a product that is
    // going away.
    holder->productTaker->RemoveProduct();
    self->GetWorld().Destroy(&product->GetGameObject());
    ++self->served;
    engine::LogInfo(who + " hands over a " + what + " (" + std::to_string(self->served) +
                    " served)");
  }));
  round.push_back(std::make_unique<simulation::MoveTask>(chef.moveable.Get(), homes[chefIndex]));
  chef.taskManager->AddTasks(std::move(round));
}

}  // namespace app
