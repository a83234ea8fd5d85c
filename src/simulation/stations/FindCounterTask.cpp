#include "simulation/stations/FindCounterTask.h"

#include "engine/core/Log.h"
#include "simulation/stations/Live.h"

namespace simulation {

void FindCounterTask::Execute(float /*speed*/) {
  Finish();
  Director* director = coordinator.Get();
  Customer* agent = Live(customer);
  if (director == nullptr || agent == nullptr) {
    engine::LogError("FindCounterTask: its director or customer is gone");
    return;
  }
  // May replace the customer's whole list, this task included.
  director->FindCounter(*agent);
}

}  // namespace simulation
