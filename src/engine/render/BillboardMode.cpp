#include "engine/render/BillboardMode.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Mat4 BillboardMatrix(const Mat4& world, BillboardMode mode, Quat cameraRotation) {
  if (mode == BillboardMode::None) return world;
  Quat rotation = glm::normalize(cameraRotation);
  if (mode == BillboardMode::Upright) {
    Vec3 heading = rotation * Vec3(0, 0, 1);
    heading.y = 0.0f;
    if (glm::length(heading) < 1e-6f) {
      // Looking straight down or up: the camera's up is the heading seen on screen.
      heading = rotation * Vec3(0, 1, 0);
      heading.y = 0.0f;
    }
    rotation = LookRotation(heading);
  }
  const Vec3 scale(glm::length(Vec3(world[0])), glm::length(Vec3(world[1])),
                   glm::length(Vec3(world[2])));
  return glm::translate(Mat4(1.0f), Vec3(world[3])) * glm::mat4_cast(rotation) *
         glm::scale(Mat4(1.0f), scale);
}

}  // namespace engine
