#pragma once
// A chef has taken the order at the counter and asks the director for a machine.
#include "engine/scene/Ref.h"
#include "simulation/stations/Chef.h"
#include "simulation/stations/Counter.h"
#include "simulation/stations/Director.h"
#include "simulation/tasks/Task.h"

namespace simulation {

class TakeOrderTask : public Task {
 public:
  TakeOrderTask(DirectorRef coordinator, Chef* chef, Counter* counter)
      : coordinator(coordinator), chef(chef), counter(counter) {}

  void Execute(float speed) override;

 private:
  DirectorRef coordinator;
  engine::Ref<Chef> chef;
  engine::Ref<Counter> counter;
};

}  // namespace simulation
