#pragma once
// The last task of every customer: it leaves the director's lists and the level.
#include "engine/scene/Ref.h"
#include "simulation/stations/Customer.h"
#include "simulation/tasks/Task.h"

namespace simulation {

class DestroyCustomerTask : public Task {
 public:
  DestroyCustomerTask(Customer* customer) : customer(customer) {}

  void Execute(float speed) override;

 private:
  engine::Ref<Customer> customer;
};

}  // namespace simulation
