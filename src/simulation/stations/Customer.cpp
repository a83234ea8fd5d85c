/*
 * Carries a customer through its order, mostly by editing its task list. SetOrder stores the order
 * and shows the bubble; FinishOrder ends the wait at the head of the list and puts taking, paying
 * and finishing in front of what remains. Pay and Destroy report to the director through a
 * reference that may be gone, in which case they log an error and carry on.
 */
#include "simulation/stations/Customer.h"

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "simulation/stations/FinishOrderAsCustomerTask.h"
#include "simulation/stations/PayTask.h"
#include "simulation/tasks/TakeProductTask.h"
#include "simulation/tasks/WaitTask.h"

namespace simulation {

void Customer::Start() {
  if (OrderBubble* bubble = orderBubble.Get()) bubble->Hide();
  // Drawn even when there is no Moveable, so the generator's sequence does not depend on it.
  const float factor = GetWorld().GetRandom().Range(1.0f, speedVariance);
  // Multiplies the authored speed: with a variance of 1.5, a speed of 2 ends up between 2 and 3.
  if (Moveable* legs = moveable.Get()) legs->moveSpeed *= factor;
}

void Customer::SetOrder(const Order& value) {
  order = value;
  OrderBubble* bubble = orderBubble.Get();
  if (bubble == nullptr) return;
  if (value.product != nullptr) {
    bubble->SetImage(value.product->productImage);
    bubble->SetModel(value.product->prefab);
  }
  bubble->Show();
}

void Customer::FinishOrder(Product* product, float takeProductDuration, DirectorRef director,
                           Chef* chef, Counter* counter) {
  // Has to run before the new tasks are prepended, because it finishes whatever task is at the
  // head.
  FinishWaitTask();
  TaskManager* runner = taskManager.Get();
  if (runner == nullptr) return;
  // The price is fixed now, before the tasks run; a missing product or kind counts as 0.
  const int price = product != nullptr && product->Data() != nullptr ? product->Data()->price : 0;
  std::vector<TaskPtr> tasks;
  tasks.push_back(
      std::make_unique<TakeProductTask>(productTaker.Get(), product, takeProductDuration));
  tasks.push_back(std::make_unique<PayTask>(this, price));
  tasks.push_back(std::make_unique<FinishOrderAsCustomerTask>(director, chef, counter));
  // Added as one list, so they run as take, pay, finish, ahead of the tasks already there.
  runner->PrependTasks(std::move(tasks));
}

void Customer::Pay(int price) {
  engine::World& world = GetWorld();
  if (payFX.build) {
    // Under the customer's parent, so the effect stays where it was paid for and goes with the
    // level, not with the customer walking off.
    world.Instantiate(payFX, GetTransform().Position() + engine::Vec3(0.0f, 2.0f, 0.0f),
                      engine::IdentityQuat(), GetTransform().Parent());
  }
  if (Director* director = coordinator.Get()) {
    director->Pay(price);
  } else {
    engine::LogError("Customer " + GetGameObject().Name() + " paid, but its director is gone");
  }
  // The look changes only when both a body and a served material are set.
  if (engine::MeshRenderer* body = skinnedMeshRenderer.Get();
      body != nullptr && finishedOrderMaterial) {
    body->SetMaterial(finishedOrderMaterial);
  }
}

void Customer::FinishWaitTask() {
  if (OrderBubble* bubble = orderBubble.Get()) bubble->Hide();
  TaskManager* runner = taskManager.Get();
  Task* head = runner != nullptr ? runner->Head() : nullptr;
  if (TaskAs<WaitTask>(head) == nullptr) engine::LogError("User is not waiting on the counter!");
  // The head is finished even when it is not a wait; the error above only reports it. With an
  // empty list nothing is finished.
  if (head != nullptr) head->Finish();
}

void Customer::Destroy() {
  if (Director* director = coordinator.Get()) {
    // Comes before the object is destroyed, so the director drops the customer from its lists
    // while it still exists.
    director->RemoveCustomer(*this);
  } else {
    engine::LogError("Customer " + GetGameObject().Name() + " leaves, but its director is gone");
  }
  // The bubble and any carried product are children and go with it.
  GetWorld().Destroy(&GetGameObject());
}

}  // namespace simulation
