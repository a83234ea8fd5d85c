// The chef and machine side of the director: creating chefs and machines, sending idle chefs
// to counters, the machine choice for an order, ending an order, and moving queueing chefs to
// a machine built during play.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "simulation/director/Coordinator.h"
#include "simulation/director/DirectorStats.h"
#include "simulation/director/ListUtil.h"
#include "simulation/director/Reassignment.h"
#include "simulation/stations/FinishOrderAsChefTask.h"
#include "simulation/stations/HandleOrderTask.h"
#include "simulation/stations/TakeOrderTask.h"
#include "simulation/stations/UseMachineTask.h"
#include "simulation/stations/UseQueueTask.h"
#include "simulation/tasks/MoveTask.h"
#include "simulation/tasks/ProgressTask.h"
#include "simulation/tasks/WaitTask.h"

namespace simulation {

namespace {

// Tries at a random spot before the roomiest of them is taken.
constexpr int kSpawnTries = 32;

// Falls back to the counter's own position when the anchor does not resolve. The choice of the
// nearest chef, the walk to the counter and the walk back with the order all use this spot, so
// they agree on where it is.
engine::Vec3 TakeOrderSpot(const Counter& counter) {
  const engine::GameObject* spot = counter.takeOrderPosition.Get();
  return spot != nullptr ? spot->GetTransform().Position() : counter.GetTransform().Position();
}

}  // namespace

// Makes a chef and enters it in `chefs`, but gives it no work: the caller must follow with
// FindJob, or the chef is neither assigned nor listed as waiting. Returns nullptr on failure, with
// nothing left in the level.
Chef* Coordinator::CreateChef(engine::Vec3 position) {
  engine::GameObject* object = CreateInLevel(chefPrefab, position);
  Chef* chef = object != nullptr ? object->GetComponent<Chef>() : nullptr;
  if (chef == nullptr) {
    engine::LogError("The chef template \"" + chefPrefab.name + "\" makes no Chef");
    if (object != nullptr) GetWorld().Destroy(object);
    return nullptr;
  }
  // A chef made while the kitchen is sped up starts at the current pace.
  if (TaskManager* runner = chef->taskManager.Get()) runner->SetSpeed(speed);
  chefs.emplace_back(chef);
  return chef;
}

// Tries random spots in the disc and returns the first free one, so the number of random draws
// varies with how crowded it is. The generator is the world's, shared with customer spawning and
// product choice: changing the tries or the test shifts their later results too.
engine::Vec3 Coordinator::FreeChefSpot() {
  // How much room a spot leaves: its clearance from the nearest machine anchor or chef, less
  // what each needs. 0 or more is free.
  const auto room = [this](engine::Vec3 spot) {
    // With no anchors and no chefs this stays huge, and the first spot tried is taken.
    float least = 1e9f;
    const auto keep = [&](engine::Vec3 other, float needed) {
      // Distance is measured on the ground plane; height is ignored. If 1.0 were needed and a chef
      // stood 0.7 away, the room would be -0.3 and the spot refused.
      const float dx = other.x - spot.x;
      const float dz = other.z - spot.z;
      least = std::min(least, std::sqrt(dx * dx + dz * dz) - needed);
    };
    // Uses the anchors rather than the built machines, so slots still empty are kept clear as
    // well.
    for (const engine::Ref<engine::GameObject>& anchor : machinePositions) {
      if (const engine::GameObject* a = anchor.Get()) {
        keep(a->GetTransform().Position(), kMachineClearance);
      }
    }
    for (const engine::Ref<Chef>& ref : chefs) {
      if (const Chef* chef = ref.Get()) keep(chef->GetTransform().Position(), kChefClearance);
    }
    return least;
  };
  engine::Vec3 best = chefSpawnPosition;
  float bestRoom = -1e9f;
  for (int i = 0; i < kSpawnTries; ++i) {
    const engine::Vec2 c = GetWorld().GetRandom().InsideUnitCircle() * chefSpawnRadius;
    const engine::Vec3 spot = chefSpawnPosition + engine::Vec3(c.x, 0.0f, c.y);
    const float r = room(spot);
    if (r >= 0.0f) return spot;
    // The least crowded refused spot is kept: of -0.5, -0.2 and -0.4, the second wins.
    if (r > bestRoom) {
      best = spot;
      bestRoom = r;
    }
  }
  return best;
}

void Coordinator::AddChef() {
  if (isPaused) return;
  if (Chef* chef = CreateChef(FreeChefSpot())) FindJob(*chef);
  UpdateUI();  // the chef button's rule counts chefs
}

// Takes the position as given, with no clearance test, and calls the chef's Add before finding it
// work.
void Coordinator::AddChef(engine::Vec3 position) {
  if (isPaused) return;
  Chef* chef = CreateChef(position);
  if (chef == nullptr) return;
  chef->Add();
  FindJob(*chef);
  UpdateUI();
}

// Gives the chef to the counter that has waited longest, as CallChef appends new ones at the back.
// Only when no counter waits does the chef join waitingChefs, and AppendOnce keeps it from being
// listed twice.
void Coordinator::FindJob(Chef& chef) {
  // A counter destroyed meanwhile (never in play) is passed over rather than served.
  while (!waitingCounters.empty() && !waitingCounters.front().Exists()) {
    waitingCounters.erase(waitingCounters.begin());
  }
  if (!waitingCounters.empty()) {
    AssignChefToCounter(chef, *waitingCounters.front());
  } else {
    AppendOnce(waitingChefs, &chef);
  }
}

// The counterpart of FindJob: picks the idle chef nearest in a straight line, or queues the
// counter until a chef comes free. On equal distances the earlier entry in waitingChefs stays
// chosen.
void Coordinator::CallChef(Counter& counter) {
  const engine::Vec3 spot = TakeOrderSpot(counter);
  Chef* nearest = nullptr;
  float nearestDistance = 0.0f;
  for (const engine::Ref<Chef>& ref : waitingChefs) {
    Chef* chef = ref.Get();
    if (chef == nullptr) continue;
    const float distance = glm::distance(chef->GetTransform().Position(), spot);
    if (nearest == nullptr || distance < nearestDistance) {
      nearest = chef;
      nearestDistance = distance;
    }
  }
  if (nearest != nullptr) {
    AssignChefToCounter(*nearest, counter);
    HandleTapTutorial();
  } else {
    AppendOnce(waitingCounters, &counter);
  }
}

void Coordinator::AssignChefToCounter(Chef& chef, Counter& counter) {
  // Both lists are cleared because either side can start the match: FindJob brings a waiting
  // counter, CallChef a waiting chef. An entry left behind could be matched a second time.
  RemoveFirst(waitingChefs, &chef);
  RemoveFirst(waitingCounters, &counter);
  if (TaskManager* runner = chef.taskManager.Get()) {
    runner->SetTasks(
        List(std::make_unique<MoveTask>(chef.moveable.Get(), TakeOrderSpot(counter)),
             std::make_unique<ProgressTask>(chef.progressable.Get(), chef.takeOrderDuration),
             std::make_unique<TakeOrderTask>(this, &chef, &counter)));
  }
  chef.currentCounter = &counter;
}

// Ends in one of three ways: without an order the chef is released, without a usable machine it
// tries again later, and otherwise it gets the whole trip from machine queue to handing over.
void Coordinator::HandleOrder(Chef& chef, Counter& counter) {
  RemoveFirst(waitingChefs, &chef);
  TaskManager* runner = chef.taskManager.Get();
  if (runner == nullptr) return;
  const Customer* customer = counter.GetCustomer();
  if (customer == nullptr || !customer->GetOrder().has_value()) {
    // Nobody to cook for: rather than retry for ever, the chef is free again.
    engine::LogError("The counter has no order for chef " + chef.GetGameObject().Name() + "!");
    chef.currentCounter.Reset();
    FindJob(chef);
    return;
  }
  Machine* machine = GetBestMachine(chef, *customer->GetOrder());
  // Null covers two cases: every machine for this product is full, or none makes it.
  if (machine == nullptr || machine->IsFull()) {
    engine::LogInfo("All machines are full!");
    // While retrying, the chef keeps its currentCounter and stays out of waitingChefs, so CallChef
    // cannot send it to another counter.
    runner->SetTasks(List(std::make_unique<WaitTask>(kRetrySeconds),
                          std::make_unique<HandleOrderTask>(this, &chef, &counter)));
    return;
  }
  runner->SetTasks(List(std::make_unique<UseQueueTask>(machine->queue.Get(), chef.queueUser.Get()),
                        std::make_unique<UseMachineTask>(machine, chef.machineUser.Get()),
                        std::make_unique<MoveTask>(chef.moveable.Get(), TakeOrderSpot(counter)),
                        std::make_unique<FinishOrderAsChefTask>(this, &chef, &counter)));
}

// The lowest queue weight wins among machines that make the product and have room. With weights 4,
// 2.5 and 2.5 the second is returned, since a tie does not replace the earlier one.
Machine* Coordinator::GetBestMachine(const Chef& chef, const Order& order) const {
  Machine* best = nullptr;
  float bestWeight = 0.0f;
  for (const engine::Ref<Machine>& ref : machines) {
    Machine* machine = ref.Get();
    if (machine == nullptr || machine->product != order.product || machine->IsFull()) continue;
    const float weight = machine->queue->CalculateWeight(chef.queueUser.Get());
    if (best == nullptr || weight < bestWeight) {
      best = machine;
      bestWeight = weight;
    }
  }
  return best;
}

void Coordinator::FinishOrder(Chef& chef, Customer& customer) {
  ++GetWorld().GetSystem<DirectorStats>().ordersServed;
  // Must come before FindJob, which may set currentCounter to the next counter; a reset afterwards
  // would wipe that.
  chef.currentCounter.Reset();
  FindJob(chef);
  RemoveFirst(activeCustomers, &customer);
}

void Coordinator::AddMachine() {
  if (isPaused) return;
  // Machines fill the anchors in order, so the count is also the index of the next slot: with two
  // built, index 2 is used. When every slot is taken, nothing happens.
  if (machines.size() >= machinePositions.size()) return;
  const engine::GameObject* anchor = machinePositions[machines.size()].Get();
  if (anchor == nullptr) return;
  engine::GameObject* object = CreateInLevel(machinePrefab, anchor->GetTransform().Position());
  Machine* machine = object != nullptr ? object->GetComponent<Machine>() : nullptr;
  if (machine == nullptr) {
    engine::LogError("The machine template \"" + machinePrefab.name + "\" makes no Machine");
    if (object != nullptr) GetWorld().Destroy(object);
    return;
  }
  machine->Add();
  // Listed before the reassignment, whose check for at least two machines counts this one.
  machines.emplace_back(machine);
  AssignChefsToNewMachine(*machine);
  UpdateUI();  // the machine button's rule counts machines
}

// Offers the new machine to chefs already queueing elsewhere, moving at most
// kMachineReassignBudget of them and stopping when it is full.
void Coordinator::AssignChefsToNewMachine(Machine& machine) {
  if (machines.size() < 2 || !machine.queue.Exists()) return;
  std::vector<Queue*> others;
  for (const engine::Ref<Machine>& ref : machines) {
    Machine* other = ref.Get();
    if (other != nullptr && other != &machine && other->queue.Exists()) {
      others.push_back(other->queue.Get());
    }
  }
  MoveUsersToNewQueue(
      *machine.queue, others, kMachineReassignBudget, [&machine] { return machine.IsFull(); },
      [this, &machine](QueueUser& user) { ReassignUser(user, machine); });
}

// Swaps only the machine part of a chef's work. The new queue and machine tasks go in front of
// what remains, so the walk back to the counter and the end of the order still follow. If the chef
// cannot leave its old line, its tasks get no additions.
void Coordinator::ReassignUser(QueueUser& user, Machine& machine) {
  TaskManager* runner = user.taskManager.Get();
  if (runner == nullptr) return;
  const bool left = LeaveOldLine<UseMachineTask>(
      user, *runner, "UseMachineTask", [](UseMachineTask& use) -> Queue* {
        Machine* old = use.machine.Get();
        return old != nullptr ? old->queue.Get() : nullptr;
      });
  if (!left) return;
  MachineUser* hands = user.GetGameObject().GetComponent<MachineUser>();
  runner->PrependTasks(List(std::make_unique<UseQueueTask>(machine.queue.Get(), &user),
                            std::make_unique<UseMachineTask>(&machine, hands)));
}

}  // namespace simulation
