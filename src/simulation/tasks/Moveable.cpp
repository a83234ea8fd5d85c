#include "simulation/tasks/Moveable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Trig.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "simulation/tasks/Facing.h"

namespace simulation {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kSameRotationDot = 0.999999f;
// Directions closer than this (squared) share one facing rotation: walking a straight line
// recomputes its direction every frame, differing only by rounding.
constexpr float kSameDirectionSquared = 1e-12f;

bool SameDirection(engine::Vec3 a, engine::Vec3 b) {
  const engine::Vec3 gap = a - b;
  return glm::dot(gap, gap) < kSameDirectionSquared;
}

}  // namespace

void Moveable::MoveTowards(engine::Vec3 targetPosition, float speed) {
  engine::Transform& transform = GetTransform();
  const engine::Vec3 position = transform.Position();
  // Read before the move: the move leaves the world cache dirty, the turn does not need it.
  const engine::Quat current = transform.Rotation();
  const engine::Vec3 offset = targetPosition - position;
  const float squared = glm::dot(offset, offset);
  const float length = std::sqrt(squared);
  movementDirection = length > kMinDirectionLength ? offset / length : engine::Vec3(0.0f);

  const float deltaTime = GetWorld().GetTime().DeltaTime();
  const float step = moveSpeed * deltaTime * speed;
  if (squared == 0.0f || (step >= 0.0f && squared <= step * step)) {
    transform.SetPosition(targetPosition);
  } else {
    transform.SetPosition(position + offset / length * step);
  }

  if (glm::dot(movementDirection, movementDirection) < kZeroSquaredLength) return;
  if (!SameDirection(movementDirection, facingDirection)) {
    // Normalised once here, so a walker already facing this way needs no write below.
    facing = glm::normalize(FacingRotation(movementDirection));
    facingDirection = movementDirection;
  }
  const float maxDegrees = rotationSpeed * deltaTime * speed;
  const float dot = std::min(std::abs(glm::dot(current, facing)), 1.0f);
  const float angle = dot > kSameRotationDot ? 0.0f : 2.0f * engine::Acos(dot) * kDegreesPerRadian;
  if (angle == 0.0f || maxDegrees >= angle) {
    // Within this frame's turn: the slerp would land on the facing anyway.
    if (current != facing) transform.SetRotation(facing);
  } else {
    // Slerp takes the shorter arc, as the angle above assumes.
    transform.SetRotation(engine::Slerp(current, facing, std::min(1.0f, maxDegrees / angle)));
  }
}

void Moveable::Update() {
  if (animator.Id().IsNone()) return;
  // The runner's speed changes seldom: look it up only when some runner's speed changed, or
  // the animator or the runner is another one.
  const uint64_t changes = GetWorld().GetSystem<RunnerSpeedChanges>().count;
  if (changes == speedChangesSeen && animator.Id() == animatedBy &&
      taskManager.Id() == animatedFrom) {
    return;
  }
  const TaskManager* runner = taskManager.Get();
  const float speed = runner != nullptr ? runner->Speed() : 1.0f;
  if (speed == animatedSpeed && animator.Id() == animatedBy) {
    speedChangesSeen = changes;
    animatedFrom = taskManager.Id();
    return;
  }
  if (engine::Animator* controller = animator.Get()) {
    controller->SetSpeed(speed);
    animatedSpeed = speed;
    animatedBy = animator.Id();
    animatedFrom = taskManager.Id();
    speedChangesSeen = changes;
  }
}

}  // namespace simulation
