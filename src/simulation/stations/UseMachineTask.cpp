/*
 * Finishes before starting the machine, so this task is already done when the production tasks go
 * in front of it.
 */
#include "simulation/stations/UseMachineTask.h"

#include "engine/core/Log.h"

namespace simulation {

void UseMachineTask::Execute(float /*speed*/) {
  Finish();
  Machine* station = machine.Get();
  MachineUser* chef = user.Get();
  if (station == nullptr || chef == nullptr || station->IsBeingDestroyed()) {
    engine::LogError("UseMachineTask: its machine or chef is gone");
    return;
  }
  station->StartWorking(*chef);
}

}  // namespace simulation
