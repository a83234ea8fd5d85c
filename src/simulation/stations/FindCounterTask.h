#pragma once
// A buyer in front of the stall asks the director for a counter (which replaces its list).
#include "engine/scene/Ref.h"
#include "simulation/stations/Customer.h"
#include "simulation/stations/Director.h"
#include "simulation/tasks/Task.h"

namespace simulation {

class FindCounterTask : public Task {
 public:
  FindCounterTask(DirectorRef coordinator, Customer* customer)
      : coordinator(coordinator), customer(customer) {}

  void Execute(float speed) override;

 private:
  DirectorRef coordinator;
  engine::Ref<Customer> customer;
};

}  // namespace simulation
