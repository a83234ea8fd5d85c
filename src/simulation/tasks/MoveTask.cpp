#include "simulation/tasks/MoveTask.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"

namespace simulation {

void MoveTask::Execute(float speed) {
  Moveable* legs = moveable.Get();
  if (legs == nullptr || legs->IsBeingDestroyed()) {
    // Nobody left to walk: end rather than block the list for ever.
    engine::LogError("MoveTask: the agent's Moveable is gone");
    Finish();
    return;
  }
  legs->MoveTowards(targetPosition, speed);
  const engine::Vec3 left = targetPosition - legs->GetTransform().Position();
  if (glm::dot(left, left) < Moveable::kZeroSquaredLength) Finish();
}

}  // namespace simulation
