/*
 * Finishes first, then passes the chef and counter to the director. If any of the three is gone,
 * the error is logged and no order is handled.
 */
#include "simulation/stations/TakeOrderTask.h"

#include "engine/core/Log.h"
#include "simulation/stations/Live.h"

namespace simulation {

void TakeOrderTask::Execute(float /*speed*/) {
  Finish();
  Director* director = coordinator.Get();
  Chef* agent = Live(chef);
  Counter* station = Live(counter);
  if (director == nullptr || agent == nullptr || station == nullptr) {
    engine::LogError("TakeOrderTask: its director, chef or counter is gone");
    return;
  }
  director->HandleOrder(*agent, *station);
}

}  // namespace simulation
