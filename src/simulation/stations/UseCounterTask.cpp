/*
 * Finishes first, then registers the customer at the counter before asking the director to place
 * the order, so the counter already has its customer during that call.
 */
#include "simulation/stations/UseCounterTask.h"

#include "engine/core/Log.h"
#include "simulation/stations/Live.h"

namespace simulation {

void UseCounterTask::Execute(float /*speed*/) {
  Finish();
  Director* director = coordinator.Get();
  Counter* station = Live(counter);
  Customer* agent = Live(user);
  if (director == nullptr || station == nullptr || agent == nullptr) {
    engine::LogError("UseCounterTask: its director, counter or customer is gone");
    return;
  }
  station->SetCustomer(agent);
  director->PlaceOrder(*agent, *station);
}

}  // namespace simulation
