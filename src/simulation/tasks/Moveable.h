#pragma once
// An agent's legs: walks straight toward a point and turns to face the way it walks, at
// moveSpeed units and rotationSpeed degrees per second, both scaled by the runner's speed.
// The agent's animator plays at the runner's speed, handed on in the frame it changes.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "simulation/tasks/TaskManager.h"

namespace simulation {

class Moveable : public engine::Component {
 public:
  // Below this length a direction counts as none.
  static constexpr float kMinDirectionLength = 0.00001f;
  // Squared length under which a direction (or a remaining distance) counts as zero.
  static constexpr float kZeroSquaredLength = 9.9999994e-11f;

  float moveSpeed = 1.0f;
  float rotationSpeed = 1.0f;
  engine::Ref<TaskManager> taskManager;
  engine::Ref<engine::Animator> animator;

  // One frame of walking and turning toward targetPosition at speed times the normal pace.
  void MoveTowards(engine::Vec3 targetPosition, float speed);

  engine::Vec3 MovementDirection() const { return movementDirection; }

  void Update() override;

 private:
  engine::Vec3 movementDirection{0.0f};
  // The facing rotation last computed, for the direction it was computed for.
  engine::Vec3 facingDirection{0.0f};
  engine::Quat facing = engine::IdentityQuat();
  // The speed last handed to the animator, which animator took it, from which runner, and
  // the world's count of speed changes then (none since: nothing to look up).
  float animatedSpeed = 0.0f;
  engine::ObjectId animatedBy;
  engine::ObjectId animatedFrom;
  uint64_t speedChangesSeen = 0;
};

}  // namespace simulation
