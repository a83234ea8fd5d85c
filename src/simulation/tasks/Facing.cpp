#include "simulation/tasks/Facing.h"

#include <algorithm>
#include <cmath>

namespace simulation {

namespace {

struct HalfAngle {
  float cosine;
  float sine;
};

// cos and sin of half the angle whose cos and sin are given, without the cancellation that
// sqrt((1 - cos) / 2) suffers near 0.
HalfAngle Half(float cosine, float sine) {
  if (cosine >= 0.0f) {
    const float c = std::sqrt(std::max(0.0f, 0.5f * (1.0f + cosine)));
    return {c, sine / (2.0f * c)};
  }
  const float s = std::copysign(std::sqrt(std::max(0.0f, 0.5f * (1.0f - cosine))), sine);
  return {sine / (2.0f * s), s};
}

}  // namespace

engine::Quat FacingRotation(engine::Vec3 direction) {
  const float horizontal = std::sqrt(direction.x * direction.x + direction.z * direction.z);
  if (horizontal < 1e-6f) return engine::LookRotation(direction);
  // A yaw about y (+z to the heading), after a pitch about x (+z up or down to the slope).
  const HalfAngle yaw = Half(direction.z / horizontal, direction.x / horizontal);
  const HalfAngle pitch = Half(horizontal, -direction.y);
  return engine::Quat(yaw.cosine * pitch.cosine, yaw.cosine * pitch.sine, yaw.sine * pitch.cosine,
                      -yaw.sine * pitch.sine);
}

}  // namespace simulation
