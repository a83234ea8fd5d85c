#pragma once
// The floor the renderer bench is held against: the bench scene's boxes drawn with bare GL,
// uploaded once and drawn in one instanced call with the renderer's own mesh shader, and
// nothing else (no shadows, no UI, no per-frame work on the CPU). What a frame of those boxes
// costs this machine at the least; the renderer's bench scene should come close to it.
#include <string>

#include "platform/gl/GlHeaders.h"
#include "platform/gl/ShaderProgram.h"

namespace platform::gl {

class InstancedFloor {
 public:
  InstancedFloor() = default;
  ~InstancedFloor();
  InstancedFloor(const InstancedFloor&) = delete;
  InstancedFloor& operator=(const InstancedFloor&) = delete;

  // Needs a current context; false with error on failure.
  bool Init(std::string* error);
  // Clears and draws the boxes at the drawable size (does not present).
  void Draw(int drawableWidth, int drawableHeight);

 private:
  ShaderProgram program;
  GLuint vao = 0;
  GLuint buffers[3] = {0, 0, 0};  // vertices, indices, instances
  GLsizei indexCount = 0;
  GLsizei instanceCount = 0;
  float viewProjection[16] = {};
};

}  // namespace platform::gl
