// The customer side of the director: pedestrians and buyers, the counter choice, the order,
// and moving waiting customers to a counter built during play.
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "simulation/director/Coordinator.h"
#include "simulation/director/DirectorStats.h"
#include "simulation/director/ListUtil.h"
#include "simulation/director/Reassignment.h"
#include "simulation/stations/DestroyCustomerTask.h"
#include "simulation/stations/FindCounterTask.h"
#include "simulation/stations/OrderTask.h"
#include "simulation/stations/UseCounterTask.h"
#include "simulation/stations/UseQueueTask.h"
#include "simulation/tasks/MoveTask.h"
#include "simulation/tasks/WaitTask.h"

namespace simulation {

namespace {

// Customers are scattered this far around the spawn point.
constexpr float kSpawnScatter = 2.0f;
// A buyer walks to a point of the street in front of the stall, x in this range.
constexpr float kStallFrontMinX = -3.0f;
constexpr float kStallFrontMaxX = 0.0f;

}  // namespace

// Creates one passer-by and sends it off. All are listed in `customers`, but only buyers also in
// activeCustomers. The scatter is drawn before Walk draws its own random number, and swapping the
// two would change a seeded run.
void Coordinator::AddCustomer(bool willBuy) {
  if (isPaused) return;
  const engine::Vec2 c = GetWorld().GetRandom().InsideUnitCircle();
  // The circle's y becomes z, and height is untouched: a draw of (0.5, -1) shifts the spawn point
  // by 1 in x and -2 in z.
  const engine::Vec3 position =
      pedestrianSpawnPosition + engine::Vec3(kSpawnScatter * c.x, 0.0f, kSpawnScatter * c.y);
  engine::GameObject* object = CreateInLevel(customerPrefab, position);
  Customer* customer = object != nullptr ? object->GetComponent<Customer>() : nullptr;
  if (customer == nullptr) {
    engine::LogError("The customer template \"" + customerPrefab.name + "\" makes no Customer");
    if (object != nullptr) GetWorld().Destroy(object);
    return;
  }
  customer->Setup(this);
  DirectorStats& stats = GetWorld().GetSystem<DirectorStats>();
  ++stats.pedestriansSpawned;
  if (willBuy) ++stats.buyersSpawned;
  customers.emplace_back(customer);
  if (willBuy) activeCustomers.emplace_back(customer);
  Walk(*customer, willBuy);
}

// A buyer walks to the stall front and then looks for a counter; anyone else crosses to the exit
// and is destroyed there.
void Coordinator::Walk(Customer& customer, bool willBuy) {
  TaskManager* runner = customer.taskManager.Get();
  Moveable* legs = customer.moveable.Get();
  if (runner == nullptr) return;
  if (willBuy) {
    const float x = GetWorld().GetRandom().Range(kStallFrontMinX, kStallFrontMaxX);
    // Only x changes on this walk, so buyers keep the depth they were scattered to instead of
    // converging on one line.
    const engine::Vec3 here = customer.GetTransform().Position();
    runner->SetTasks(List(std::make_unique<MoveTask>(legs, engine::Vec3(x, here.y, here.z)),
                          std::make_unique<FindCounterTask>(this, &customer)));
  } else {
    runner->SetTasks(List(std::make_unique<MoveTask>(legs, pedestrianDestroyPosition),
                          std::make_unique<DestroyCustomerTask>(&customer)));
  }
}

// A buyer's entry in activeCustomers is not touched here; FinishOrder removes it once the order is
// served.
void Coordinator::RemoveCustomer(Customer& customer) {
  RemoveFirst(pedestrians, &customer);
  RemoveFirst(customers, &customer);
  RemoveFirst(waitingCustomers, &customer);
}

// Returns the counter with the lowest queue weight, the earlier one on a tie. Unlike
// GetBestMachine it does not pass over full ones, so the caller has to test IsFull on the result.
Counter* Coordinator::GetBestCounter(const Customer& customer) const {
  Counter* best = nullptr;
  float bestWeight = 0.0f;
  for (const engine::Ref<Counter>& ref : counters) {
    Counter* counter = ref.Get();
    if (counter == nullptr || !counter->queue.Exists()) continue;
    const float weight = counter->queue->CalculateWeight(customer.queueUser.Get());
    if (best == nullptr || weight < bestWeight) {
      best = counter;
      bestWeight = weight;
    }
  }
  return best;
}

void Coordinator::FindCounter(Customer& customer) {
  Counter* best = GetBestCounter(customer);
  // Taken off the list before the outcome is known. The retry path below appends without looking
  // for duplicates, so a customer who keeps failing would otherwise be listed once per attempt.
  RemoveFirst(waitingCustomers, &customer);
  TaskManager* runner = customer.taskManager.Get();
  if (runner == nullptr) return;
  if (best != nullptr && !best->IsFull()) {
    runner->SetTasks(
        List(std::make_unique<UseQueueTask>(best->queue.Get(), customer.queueUser.Get()),
             std::make_unique<UseCounterTask>(this, best, &customer)));
    return;
  }
  engine::LogInfo("All counters are full!");
  // Looks again after kRetrySeconds. Until then the customer stays in waitingCustomers, the list
  // of those without a counter.
  runner->SetTasks(List(std::make_unique<WaitTask>(kRetrySeconds),
                        std::make_unique<FindCounterTask>(this, &customer)));
  waitingCustomers.emplace_back(&customer);
}

// Calls a chef to the counter, then replaces the customer's tasks with the rest of its visit:
// order, wait, and leave.
void Coordinator::PlaceOrder(Customer& customer, Counter& counter) {
  ++GetWorld().GetSystem<DirectorStats>().ordersPlaced;
  CallChef(counter);
  const engine::Vec3 p = customer.GetTransform().Position();
  // One item, its product drawn now from the machines built so far.
  const Order order(GetRandomProduct(), 1);
  TaskManager* runner = customer.taskManager.Get();
  Moveable* legs = customer.moveable.Get();
  if (runner == nullptr) return;
  // The way out starts from where the customer stands now: one unit sideways, then along z to the
  // spawn line, then to the exit. From (-1, 0, 2) with the spawn line at z = 6, that is (0, 0, 2),
  // then (0, 0, 6).
  runner->SetTasks(List(
      std::make_unique<OrderTask>(&customer, order), std::make_unique<WaitTask>(),
      std::make_unique<MoveTask>(legs, engine::Vec3(p.x + 1.0f, p.y, p.z)),
      std::make_unique<MoveTask>(legs, engine::Vec3(p.x + 1.0f, p.y, pedestrianSpawnPosition.z)),
      std::make_unique<MoveTask>(legs, pedestrianDestroyPosition),
      std::make_unique<DestroyCustomerTask>(&customer)));
}

// Draws a machine, not a product, so an order is for something that can be made. Products are
// weighted by their machines: two of one kind and one of another give 2 in 3 for the first.
// Returns nullptr when no machine exists.
ProductKind Coordinator::GetRandomProduct() {
  if (machines.empty()) {
    engine::LogError("There are no machines to get a product from!");
    return nullptr;
  }
  // The index stays in bounds because the upper end is excluded: three machines give 0 to 2.
  const int index = GetWorld().GetRandom().Range(0, static_cast<int>(machines.size()));
  const Machine* machine = machines[static_cast<size_t>(index)].Get();
  return machine != nullptr ? machine->product : nullptr;
}

// Builds at the next unused anchor, the counter count serving as its index. AddCounterPosition
// raises the limit by appending anchors.
void Coordinator::AddCounter() {
  if (isPaused) return;
  if (counters.size() >= counterPositions.size()) return;
  const engine::GameObject* anchor = counterPositions[counters.size()].Get();
  if (anchor == nullptr) return;
  engine::GameObject* object = CreateInLevel(counterPrefab, anchor->GetTransform().Position());
  Counter* counter = object != nullptr ? object->GetComponent<Counter>() : nullptr;
  if (counter == nullptr) {
    engine::LogError("The counter template \"" + counterPrefab.name + "\" makes no Counter");
    if (object != nullptr) GetWorld().Destroy(object);
    return;
  }
  counters.emplace_back(counter);
  // The counter must already be in the list, as the reassignment does nothing with fewer than two.
  AssignCustomersToNewCounter(*counter);
}

// Draws queueing customers over from the other counters, at most as many as the new queue can
// hold. The new counter is left out of the sources so that it cannot take from itself.
void Coordinator::AssignCustomersToNewCounter(Counter& counter) {
  if (counters.size() < 2 || !counter.queue.Exists()) return;
  std::vector<Queue*> others;
  for (const engine::Ref<Counter>& ref : counters) {
    Counter* other = ref.Get();
    if (other != nullptr && other != &counter && other->queue.Exists()) {
      others.push_back(other->queue.Get());
    }
  }
  MoveUsersToNewQueue(
      *counter.queue, others, counter.queue->MaxLength(), [&counter] { return counter.IsFull(); },
      [this, &counter](QueueUser& user) { ReassignUser(user, counter); });
}

// Puts the new queue and counter tasks ahead of the customer's remaining ones. Nothing is added
// unless the customer has first left its old line, so it does not stand in two queues.
void Coordinator::ReassignUser(QueueUser& user, Counter& counter) {
  TaskManager* runner = user.taskManager.Get();
  if (runner == nullptr) return;
  const bool left = LeaveOldLine<UseCounterTask>(
      user, *runner, "UseCounterTask", [](UseCounterTask& use) -> Queue* {
        Counter* old = use.counter.Get();
        // A counter that no longer exists yields no queue to leave.
        return old != nullptr ? old->queue.Get() : nullptr;
      });
  if (!left) return;
  Customer* customer = user.GetGameObject().GetComponent<Customer>();
  runner->PrependTasks(List(std::make_unique<UseQueueTask>(counter.queue.Get(), &user),
                            std::make_unique<UseCounterTask>(this, &counter, customer)));
}

}  // namespace simulation
