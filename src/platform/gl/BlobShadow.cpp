#include "platform/gl/BlobShadow.h"

#include <algorithm>

namespace platform::gl {

std::optional<BlobShadow> BlobShadowFor(const engine::Mat4& world, bool lit) {
  if (!lit) return std::nullopt;
  const engine::Vec3 position(world[3]);
  if (!(position.y > 0.0f) || !(position.y < kBlobShadowMaxHeight)) return std::nullopt;
  // The footprint from the object's x and z axes, a little wider than the mesh so the soft
  // edge shows around it.
  const float across =
      std::max(glm::length(engine::Vec3(world[0])), glm::length(engine::Vec3(world[2])));
  const float radius = 0.6f * across;
  if (!(radius > 0.0f) || radius > kBlobShadowMaxRadius) return std::nullopt;
  // Fades as the object rises, so a jump lifts it off its shadow.
  const float strength = 0.45f * (1.0f - position.y / kBlobShadowMaxHeight);
  return BlobShadow{position.x, position.z, radius, strength};
}

}  // namespace platform::gl
