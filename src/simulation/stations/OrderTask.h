#pragma once
// A buyer at the counter orders: the order is stored and shown in its bubble.
#include <utility>

#include "engine/scene/Ref.h"
#include "simulation/stations/Customer.h"
#include "simulation/stations/Order.h"
#include "simulation/tasks/Task.h"

namespace simulation {

class OrderTask : public Task {
 public:
  OrderTask(Customer* customer, Order order) : customer(customer), order(std::move(order)) {}

  void Execute(float speed) override;

 private:
  engine::Ref<Customer> customer;
  Order order;
};

}  // namespace simulation
