#pragma once
// Walks the agent to a fixed point; done in the frame it arrives.
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "simulation/tasks/Moveable.h"
#include "simulation/tasks/Task.h"

namespace simulation {

class MoveTask : public Task {
 public:
  MoveTask(Moveable* moveable, engine::Vec3 targetPosition)
      : moveable(moveable), targetPosition(targetPosition) {}

  void Execute(float speed) override;

  engine::Vec3 TargetPosition() const { return targetPosition; }

 private:
  engine::Ref<Moveable> moveable;
  engine::Vec3 targetPosition;
};

}  // namespace simulation
