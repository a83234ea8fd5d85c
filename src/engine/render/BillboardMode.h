#pragma once
// Camera-facing drawing, applied by the backend at draw time: the scene keeps the object's
// position and scale, and the backend swaps in a rotation taken from the camera. Game code
// that wants the object itself to turn (so children turn too) rotates its transform instead.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

enum class BillboardMode : uint8_t {
  None,        // drawn with the object's own rotation
  FaceCamera,  // takes the camera's rotation: always seen face-on
  Upright,     // turns about world y only, toward the camera's heading: stays standing
};

// The matrix to draw with: `world`'s translation and per-axis scale, with the rotation the
// mode asks for. Any skew in `world` is dropped. None gives `world` back unchanged.
Mat4 BillboardMatrix(const Mat4& world, BillboardMode mode, Quat cameraRotation);

}  // namespace engine
