/*
 * Marks itself finished before anything can fail, then destroys its customer, or logs an error if
 * that is gone.
 */
#include "simulation/stations/DestroyCustomerTask.h"

#include "engine/core/Log.h"
#include "simulation/stations/Live.h"

namespace simulation {

void DestroyCustomerTask::Execute(float /*speed*/) {
  Finish();
  Customer* agent = Live(customer);
  if (agent == nullptr) {
    engine::LogError("DestroyCustomerTask: its customer is gone");
    return;
  }
  agent->Destroy();
}

}  // namespace simulation
