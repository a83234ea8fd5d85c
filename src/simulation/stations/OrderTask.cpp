/*
 * Hands the stored order to the customer and finishes in a single step, even when the customer is
 * gone.
 */
#include "simulation/stations/OrderTask.h"

#include "engine/core/Log.h"
#include "simulation/stations/Live.h"

namespace simulation {

void OrderTask::Execute(float /*speed*/) {
  if (Customer* agent = Live(customer)) {
    agent->SetOrder(order);
  } else {
    engine::LogError("OrderTask: its customer is gone");
  }
  Finish();
}

}  // namespace simulation
