#pragma once
// The scene's one light and its ambient, shared by the renderer and the bench's floor.
#include <glm/geometric.hpp>

#include "engine/core/Math.h"
#include "platform/gl/GlHeaders.h"

namespace platform::gl {

// Toward the light: high, from the front left, so the faces a camera behind and above the
// scene sees come out in three clearly different shades.
inline const engine::Vec3 kLightDirection = glm::normalize(engine::Vec3(-0.4f, 0.8f, -0.45f));
inline constexpr engine::Vec3 kLightColor(0.75f, 0.72f, 0.66f);
inline constexpr engine::Vec3 kSkyAmbient(0.36f, 0.38f, 0.42f);
inline constexpr engine::Vec3 kGroundAmbient(0.22f, 0.21f, 0.20f);

// Sets the mesh program's light uniforms; the program must be in use.
template <class Program>
void SetSceneLight(const Program& program) {
  glUniform3fv(program.Uniform("uLightDirection"), 1, &kLightDirection.x);
  glUniform3fv(program.Uniform("uLightColor"), 1, &kLightColor.x);
  glUniform3fv(program.Uniform("uSkyAmbient"), 1, &kSkyAmbient.x);
  glUniform3fv(program.Uniform("uGroundAmbient"), 1, &kGroundAmbient.x);
}

}  // namespace platform::gl
