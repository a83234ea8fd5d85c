#pragma once
// After paying: the counter is released (its line moves up a moment later) and the director
// ends the order.
#include "engine/scene/Ref.h"
#include "simulation/stations/Chef.h"
#include "simulation/stations/Counter.h"
#include "simulation/stations/Director.h"
#include "simulation/tasks/Task.h"

namespace simulation {

class FinishOrderAsCustomerTask : public Task {
 public:
  FinishOrderAsCustomerTask(DirectorRef coordinator, Chef* chef, Counter* counter)
      : coordinator(coordinator), chef(chef), counter(counter) {}

  void Execute(float speed) override;

 private:
  DirectorRef coordinator;
  engine::Ref<Chef> chef;
  engine::Ref<Counter> counter;
};

}  // namespace simulation
