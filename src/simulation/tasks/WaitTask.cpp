#include "simulation/tasks/WaitTask.h"

namespace simulation {

void WaitTask::Execute(float speed) {
  if (!hasDuration) return;
  duration -= DeltaTime() * speed;
  // Set directly, not through Finish(): a timed wait has no closing work.
  if (duration <= 0.0f) MarkFinished();
}

}  // namespace simulation
