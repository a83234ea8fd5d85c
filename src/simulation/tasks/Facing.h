#pragma once
// The rotation that faces along a direction with world up, built from half-angle identities
// instead of a rotation matrix: agents ask for it every frame they walk, and it gives the
// same rotation as engine::LookRotation (up to the quaternion's sign).
#include "engine/core/Math.h"

namespace simulation {

// `direction` must be of unit length; straight up or down falls back to LookRotation.
engine::Quat FacingRotation(engine::Vec3 direction);

}  // namespace simulation
