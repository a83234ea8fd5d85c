#pragma once
// A half-line in world space: where a screen point looks, for picking and for finding the
// spot on the ground under a finger.
#include <optional>

#include "engine/core/Math.h"

namespace engine {

struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length

  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
  // The distance along the ray to the plane through planePoint with the given normal, or
  // nothing when the ray runs parallel to the plane or the plane lies behind the origin.
  std::optional<float> IntersectPlane(Vec3 planePoint, Vec3 planeNormal) const;
};

}  // namespace engine
