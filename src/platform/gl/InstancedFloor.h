#pragma once
// The floor the renderer bench is held against: the bench scene's frame (its boxes, their
// blob shadows and its UI) drawn with bare GL from buffers filled once, so a frame is a clear
// and three draws with no work on the CPU. What that picture costs this machine at the
// least; the renderer, which collects, stages and uploads it every frame, should come close.
#include <memory>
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

  // Needs a current context; the picture is laid out for the drawable size. False with error
  // on failure.
  bool Init(int drawableWidth, int drawableHeight, std::string* error);
  // Clears and draws the frame (does not present).
  void Draw();

 private:
  ShaderProgram meshProgram;
  ShaderProgram shadowProgram;
  ShaderProgram uiProgram;
  GLuint vaos[3] = {0, 0, 0};  // boxes, shadows, UI
  GLuint buffers[6] = {0, 0, 0, 0, 0, 0};
  GLuint atlas = 0;
  GLsizei indexCount = 0;
  GLsizei boxCount = 0;
  GLsizei shadowCount = 0;
  GLsizei uiVertexCount = 0;
  int width = 0;
  int height = 0;
  float viewProjection[16] = {};
};

}  // namespace platform::gl
