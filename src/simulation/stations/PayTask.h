#pragma once
// A served customer pays for its product.
#include "engine/scene/Ref.h"
#include "simulation/stations/Customer.h"
#include "simulation/tasks/Task.h"

namespace simulation {

class PayTask : public Task {
 public:
  PayTask(Customer* customer, int price) : customer(customer), price(price) {}

  void Execute(float speed) override;

  int Price() const { return price; }

 private:
  engine::Ref<Customer> customer;
  int price;
};

}  // namespace simulation
