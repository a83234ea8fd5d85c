#pragma once
// Draws a UiMesh over the frame in one call (the glyph atlas bound once), alpha-blended in
// sRGB with depth and culling off. The vertex buffer keeps its storage between frames.
#include <string>

#include "engine/core/Math.h"
#include "platform/gl/FontAtlas.h"
#include "platform/gl/GlHeaders.h"
#include "platform/gl/Renderer.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/gl/StreamBuffer.h"
#include "platform/gl/UiMesh.h"

namespace platform::gl {

class UiRenderer {
 public:
  UiRenderer() = default;
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Compiles the shader and uploads the atlas; false with error on failure.
  bool Init(const FontAtlas& font, std::string* error);
  void Draw(const UiMesh& mesh, engine::Vec2 drawableSize, FrameStats& stats);

 private:
  ShaderProgram program;
  GLuint vao = 0;
  StreamBuffer vertices;
  GLuint atlas = 0;
};

}  // namespace platform::gl
