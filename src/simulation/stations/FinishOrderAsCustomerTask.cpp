#include "simulation/stations/FinishOrderAsCustomerTask.h"

#include "engine/core/Log.h"
#include "simulation/stations/Live.h"

namespace simulation {

void FinishOrderAsCustomerTask::Execute(float /*speed*/) {
  Director* director = coordinator.Get();
  Chef* agent = Live(chef);
  Counter* station = Live(counter);
  // Read before the counter is released: the one who stood there is the one whose order ends.
  Customer* customer = station != nullptr ? station->GetCustomer() : nullptr;
  Finish();
  if (director == nullptr || agent == nullptr || customer == nullptr) {
    engine::LogError("FinishOrderAsCustomerTask: its director, chef, counter or customer is gone");
    return;
  }
  station->Finish();
  director->FinishOrder(*agent, *customer);
}

}  // namespace simulation
