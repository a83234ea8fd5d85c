/*
 * The first run moves the product from the chef's hands to the customer; that run and later ones
 * count down the wait.
 */
#include "simulation/stations/FinishOrderAsChefTask.h"

#include "engine/core/Log.h"
#include "simulation/stations/Live.h"

namespace simulation {

void FinishOrderAsChefTask::Execute(float speed) {
  if (!hasStarted) {
    hasStarted = true;
    Chef* agent = Live(chef);
    Counter* station = Live(counter);
    Customer* customer = station != nullptr ? station->GetCustomer() : nullptr;
    if (coordinator.Get() == nullptr || agent == nullptr || customer == nullptr) {
      engine::LogError("FinishOrderAsChefTask: its director, chef, counter or customer is gone");
      Finish();
      return;
    }
    Product* product = nullptr;
    if (ProductTaker* hands = agent->productTaker.Get()) {
      product = hands->GetProduct();
      hands->RemoveProduct();
    }
    // The customer's catch lasts as long as the chef stands by.
    customer->FinishOrder(product, speed > 0.0f ? duration / speed : duration, coordinator, agent,
                          station);
  }
  // At speed 2 the 0.5 seconds shrink twice as fast, so the chef waits 0.25 seconds, matching the
  // time given to FinishOrder above.
  duration -= DeltaTime() * speed;
  if (duration <= 0.0f) Finish();
}

}  // namespace simulation
