#pragma once
// Which mesh instances get a blob shadow, and how big and dark it is. A blob is a soft dark
// disc on the ground (y = 0) under an object standing on or just above it: cheap enough to
// draw for every agent and prop in one instanced call, and enough to seat things on the
// floor. Objects at or below the ground (the floor itself), high up, wide (counters, floors)
// or unlit (effects, signs) get none.
#include <optional>

#include "engine/core/Math.h"

namespace platform::gl {

struct BlobShadow {
  float x = 0.0f;
  float z = 0.0f;
  float radius = 0.0f;    // world units
  float strength = 0.0f;  // alpha at the centre
};

inline constexpr float kBlobShadowMaxHeight = 3.0f;
// Just above the floor; polygon offset keeps it from fighting a floor at exactly y = 0.
inline constexpr float kBlobShadowGroundHeight = 0.004f;
inline constexpr float kBlobShadowMaxRadius = 2.5f;

std::optional<BlobShadow> BlobShadowFor(const engine::Mat4& world, bool lit);

}  // namespace platform::gl
