#pragma once
// The baselines' walking: Moveable::MoveTowards's arithmetic on a plain struct, its facing cache
// included, so a benchmark can set the engine's cost beside the bare math in the same program.
// Agent has position, rotation, facingDirection and facing.
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "simulation/tasks/Facing.h"

namespace bench {

// One frame toward target; true on arrival.
template <class Agent>
bool FlatWalk(Agent& agent, engine::Vec3 target, float moveSpeed, float rotationSpeed,
              float deltaTime) {
  const engine::Vec3 offset = target - agent.position;
  const float squared = glm::dot(offset, offset);
  const float length = std::sqrt(squared);
  const engine::Vec3 direction = length > 0.00001f ? offset / length : engine::Vec3(0.0f);
  const float step = moveSpeed * deltaTime;
  if (squared == 0.0f || squared <= step * step) {
    agent.position = target;
  } else {
    agent.position += offset / length * step;
  }
  if (glm::dot(direction, direction) >= 9.9999994e-11f) {
    const engine::Vec3 gap = direction - agent.facingDirection;
    if (glm::dot(gap, gap) >= 1e-12f) {
      agent.facing = simulation::FacingRotation(direction);
      agent.facingDirection = direction;
    }
    const engine::Quat facing = agent.facing;
    const float dot = std::min(std::abs(glm::dot(agent.rotation, facing)), 1.0f);
    const float angle = dot > 0.999999f ? 0.0f : 2.0f * std::acos(dot) * 57.29578f;
    const float maxDegrees = rotationSpeed * deltaTime;
    agent.rotation = angle == 0.0f || maxDegrees >= angle
                         ? facing
                         : glm::slerp(agent.rotation, facing, std::min(1.0f, maxDegrees / angle));
  }
  const engine::Vec3 left = target - agent.position;
  return glm::dot(left, left) < 9.9999994e-11f;
}

}  // namespace bench
