/*
 * Takes the price fixed at construction from the customer and finishes in one step, paid or not.
 */
#include "simulation/stations/PayTask.h"

#include "engine/core/Log.h"
#include "simulation/stations/Live.h"

namespace simulation {

void PayTask::Execute(float /*speed*/) {
  if (Customer* agent = Live(customer)) {
    agent->Pay(price);
  } else {
    engine::LogError("PayTask: its customer is gone");
  }
  Finish();
}

}  // namespace simulation
