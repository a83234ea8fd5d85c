#pragma once
// The Renderer behind Renderer::Create: clears to the sky, draws the main camera's view of
// the scene, then the UI canvases on top. Without a main camera only the UI is drawn.
#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "platform/gl/FontAtlas.h"
#include "platform/gl/Renderer.h"
#include "platform/gl/SceneRenderer.h"
#include "platform/gl/UiMesh.h"
#include "platform/gl/UiRenderer.h"

namespace platform::gl {

// A pale daytime blue, sRGB.
inline constexpr engine::Color kSkyColor{0.62f, 0.80f, 0.93f, 1.0f};

class GlRenderer final : public Renderer {
 public:
  bool Init(const RendererOptions& options, std::string* error);

  void Render(engine::World& world, int drawableWidth, int drawableHeight) override;
  FrameStats LastFrameStats() const override { return stats; }
  std::vector<uint8_t> ReadPixels(int width, int height) const override;

 private:
  std::unique_ptr<FontAtlas> font;
  SceneRenderer scene;
  UiRenderer ui;
  engine::DrawList drawList;
  UiMesh uiMesh;
  FrameStats stats;
  int lastWidth = 0;
  int lastHeight = 0;
};

}  // namespace platform::gl
