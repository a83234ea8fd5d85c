#pragma once
// The one closeness test of the camera components: positions less than 1e-5 apart are the
// same, so float drift never keeps the camera (or a follow marker) "moving".
#include <glm/geometric.hpp>

#include "engine/core/Math.h"

namespace view {

inline constexpr float kSamePositionSquaredDistance = 9.9999994e-11f;

// Whether two positions count as one.
inline bool SamePosition(engine::Vec3 a, engine::Vec3 b) {
  const engine::Vec3 d = a - b;
  return glm::dot(d, d) < kSamePositionSquaredDistance;
}

}  // namespace view
