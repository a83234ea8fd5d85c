#pragma once
// After the product is taken: stops the machine, which lets its line move up.
#include "engine/scene/Ref.h"
#include "simulation/stations/Machine.h"
#include "simulation/tasks/Task.h"

namespace simulation {

class StopMachineTask : public Task {
 public:
  explicit StopMachineTask(Machine* machine) : machine(machine) {}

  void Execute(float speed) override;

  engine::Ref<Machine> machine;

 private:
};

}  // namespace simulation
