#pragma once
// A buyer at the head of a counter's line becomes the counter's customer and orders.
// `counter` is public: the director reads which line a customer stands in.
#include "engine/scene/Ref.h"
#include "simulation/stations/Counter.h"
#include "simulation/stations/Customer.h"
#include "simulation/stations/Director.h"
#include "simulation/tasks/Task.h"

namespace simulation {

class UseCounterTask : public Task {
 public:
  UseCounterTask(DirectorRef coordinator, Counter* counter, Customer* user)
      : counter(counter), coordinator(coordinator), user(user) {}

  void Execute(float speed) override;

  engine::Ref<Counter> counter;

 private:
  DirectorRef coordinator;
  engine::Ref<Customer> user;
};

}  // namespace simulation
