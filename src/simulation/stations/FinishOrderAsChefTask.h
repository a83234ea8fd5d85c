#pragma once
// A chef back at the counter hands the product to the customer there and stands by for
// kHandOverSeconds (less when sped up) while the customer catches it.
#include "engine/scene/Ref.h"
#include "simulation/stations/Chef.h"
#include "simulation/stations/Counter.h"
#include "simulation/stations/Director.h"
#include "simulation/tasks/Task.h"

namespace simulation {

class FinishOrderAsChefTask : public Task {
 public:
  static constexpr float kHandOverSeconds = 0.5f;

  FinishOrderAsChefTask(DirectorRef coordinator, Chef* chef, Counter* counter)
      : coordinator(coordinator), chef(chef), counter(counter) {}

  void Execute(float speed) override;

  bool HasStarted() const { return hasStarted; }

 private:
  DirectorRef coordinator;
  engine::Ref<Chef> chef;
  engine::Ref<Counter> counter;
  bool hasStarted = false;
  float duration = kHandOverSeconds;  // seconds still to stand by
};

}  // namespace simulation
