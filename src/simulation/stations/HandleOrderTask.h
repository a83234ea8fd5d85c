#pragma once
// A chef that found every machine full asks the director again.
#include "engine/scene/Ref.h"
#include "simulation/stations/Chef.h"
#include "simulation/stations/Counter.h"
#include "simulation/stations/Director.h"
#include "simulation/tasks/Task.h"

namespace simulation {

class HandleOrderTask : public Task {
 public:
  HandleOrderTask(DirectorRef coordinator, Chef* chef, Counter* counter)
      : coordinator(coordinator), chef(chef), counter(counter) {}

  void Execute(float speed) override;

 private:
  DirectorRef coordinator;
  engine::Ref<Chef> chef;
  engine::Ref<Counter> counter;
};

}  // namespace simulation
