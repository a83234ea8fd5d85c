#pragma once
// A served customer pays for its product.
#include "engine/scene/Ref.h"
#include "simulation/stations/Customer.h"
#include "simulation/tasks/Task.h"

namespace simulation {

class PayTask : public Task {
 public:
  PayTask(Customer* customer, int price) : customer(customer), price(price) {}

  bool Finished() const override { return hasFinished; }
  void Execute(float speed) override;
  void Finish() override { hasFinished = true; }

  int Price() const { return price; }

 private:
  bool hasFinished = false;
  engine::Ref<Customer> customer;
  int price;
};

}  // namespace simulation
