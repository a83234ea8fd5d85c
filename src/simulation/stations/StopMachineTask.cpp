/*
 * Marks itself finished before ending the machine's turn; a missing or dying machine is logged and
 * left alone.
 */
#include "simulation/stations/StopMachineTask.h"

#include "engine/core/Log.h"

namespace simulation {

void StopMachineTask::Execute(float /*speed*/) {
  Finish();
  Machine* station = machine.Get();
  if (station == nullptr || station->IsBeingDestroyed()) {
    engine::LogError("StopMachineTask: its machine is gone");
    return;
  }
  station->Finish();
}

}  // namespace simulation
