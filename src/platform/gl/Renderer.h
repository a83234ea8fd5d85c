#pragma once
// The OpenGL 3.3 core renderer: draws a World's main camera view and its UI canvases into
// the current GL context's default framebuffer. Written to port to WebGL2 (GLSL ES 3.0
// compatible shaders, no fixed-function calls). A backend owns the context; the frame loop
// calls Render once per display frame, after stepping the world.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace platform::gl {

struct RendererOptions {
  std::string fontPath;  // a TrueType file; empty: the one the build found (CURBSIDE_FONT_FILE)
};

struct FrameStats {
  int drawCalls = 0;
  int instances = 0;
  int triangles = 0;
  // GPU buffers whose storage had to grow this frame: zero once a scene has settled.
  int bufferGrowths = 0;
};

class Renderer {
 public:
  // Needs a current GL 3.3 core context. Returns nullptr and sets error on failure (shader
  // compile errors, missing font file) so the caller can report it in one line.
  static std::unique_ptr<Renderer> Create(const RendererOptions& options, std::string* error);
  virtual ~Renderer() = default;

  // Draws one frame at the drawable size in pixels (which may differ from the window size on
  // high-DPI screens).
  virtual void Render(engine::World& world, int drawableWidth, int drawableHeight) = 0;
  virtual FrameStats LastFrameStats() const = 0;
  // The last rendered frame as tightly packed RGBA rows, top row first.
  virtual std::vector<uint8_t> ReadPixels(int width, int height) const = 0;
};

}  // namespace platform::gl
