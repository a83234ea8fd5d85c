#include "engine/core/Math.h"

#include <cmath>

#include "engine/core/Trig.h"
namespace engine {
namespace {

float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // fmod of a tiny negative number can round up to exactly 360.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quat QuatFromEuler(Vec3 degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat qx = AngleAxis(r.x, Vec3(1, 0, 0));
  const Quat qy = AngleAxis(r.y, Vec3(0, 1, 0));
  const Quat qz = AngleAxis(r.z, Vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

Vec3 EulerFromQuat(Quat rotation) {
  // m[col][row]; for R = Ry * Rx * Rz the row-1 / column-2 entry is -sin(x).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float x = Asin(sinX);
  float y = 0.0f;
  float z = 0.0f;
  if (std::abs(sinX) < 0.99999f) {
    y = Atan2(m[2][0], m[2][2]);
    z = Atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put the whole turn into y.
    y = Atan2(-m[0][2], m[0][0]);
  }
  return Vec3(WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)),
              WrapDegrees(glm::degrees(z)));
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
  const Vec3 delta = target - current;
  const float distance = glm::length(delta);
  if (distance <= maxDistance || distance == 0.0f) return target;
  return current + delta / distance * maxDistance;
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  const float length = glm::length(forward);
  if (length < 1e-6f) return IdentityQuat();
  const Vec3 f = forward / length;
  Vec3 right = glm::cross(up, f);
  if (glm::length(right) < 1e-6f) {
    // Looking straight along up: any right-angle axis will do, pick a stable one.
    right = glm::cross(Vec3(0, 0, 1), f);
    if (glm::length(right) < 1e-6f) right = Vec3(1, 0, 0);
  }
  right = glm::normalize(right);
  const Vec3 trueUp = glm::cross(f, right);
  return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

}  // namespace engine
