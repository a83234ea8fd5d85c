/*
 * Finds where a ray meets a plane by comparing two projections onto the plane's normal.
 */
#include "engine/camera/Ray.h"

#include <cmath>

namespace engine {

std::optional<float> Ray::IntersectPlane(Vec3 planePoint, Vec3 planeNormal) const {
  const float facing = glm::dot(direction, planeNormal);
  if (std::abs(facing) < 1e-6f) return std::nullopt;
  const float distance = glm::dot(planePoint - origin, planeNormal) / facing;
  // The negated test also turns a NaN distance into nothing.
  if (!(distance >= 0.0f)) return std::nullopt;
  return distance;
}

}  // namespace engine
