#pragma once
// At the head of a machine's line: starts the machine, which puts the chef's production tasks
// in front of this one. `machine` is public: the director reads which line a chef stands in.
#include "engine/scene/Ref.h"
#include "simulation/stations/Machine.h"
#include "simulation/stations/MachineUser.h"
#include "simulation/tasks/Task.h"

namespace simulation {

class UseMachineTask : public Task {
 public:
  UseMachineTask(Machine* machine, MachineUser* user) : machine(machine), user(user) {}

  void Execute(float speed) override;

  engine::Ref<Machine> machine;

 private:
  engine::Ref<MachineUser> user;
};

}  // namespace simulation
