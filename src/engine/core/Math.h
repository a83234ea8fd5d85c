#pragma once
// Vector and rotation types shared by the engine and the game: y is up, +z is forward,
// angles given to and taken from callers are in degrees.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline Quat IdentityQuat() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

// Euler angles in degrees, applied z, then x, then y (roll, pitch, yaw), so a yaw alone turns
// about the up axis the way a walking agent turns.
Quat QuatFromEuler(Vec3 degrees);
// The inverse of QuatFromEuler; each angle is in [0, 360).
Vec3 EulerFromQuat(Quat rotation);

// Moves current toward target by at most maxDistance, never overshooting.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);

// The rotation that turns +z toward forward with +y as close to up as possible; identity
// when forward is zero.
Quat LookRotation(Vec3 forward, Vec3 up = Vec3(0.0f, 1.0f, 0.0f));

}  // namespace engine
