/*
 * Runs a frame as a scene pass followed by a UI pass over it. Init loads the font and prepares
 * both passes, and has to succeed before Render, which dereferences the font. Render resets the
 * stats and hands the same object to both passes. It also records the frame's size, which
 * ReadPixels checks its request against.
 */
#include "platform/gl/GlRenderer.h"

#include <cstring>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/scene/World.h"
#include "platform/gl/GlHeaders.h"
#include "platform/gl/UiBuilder.h"

namespace platform::gl {
std::unique_ptr<Renderer> Renderer::Create(const RendererOptions& options, std::string* error) {
  auto renderer = std::make_unique<GlRenderer>();
  std::string why;
  if (!renderer->Init(options, &why)) {
    if (error) *error = "renderer: " + why;
    return nullptr;
  }
  return renderer;
}

bool GlRenderer::Init(const RendererOptions& options, std::string* error) {
  const GLubyte* version = glGetString(GL_VERSION);
  if (version == nullptr) {
    *error = "no current GL context";
    return false;
  }
  // Font first: a missing file is the likelier failure and costs no GL objects.
  font = FontAtlas::Load(options.fontPath.empty() ? CURBSIDE_FONT_FILE : options.fontPath, error);
  if (!font) return false;
  // The UI pass is given the loaded font, so it cannot be set up earlier.
  return scene.Init(error) && ui.Init(*font, error);
}

void GlRenderer::Render(engine::World& world, int drawableWidth, int drawableHeight) {
  // Reset ahead of the size check, so a rejected frame reports zeros and not the previous frame's
  // counts.
  stats = FrameStats{};
  if (drawableWidth <= 0 || drawableHeight <= 0) {
    engine::LogError("Renderer::Render: drawable size " + std::to_string(drawableWidth) + "x" +
                     std::to_string(drawableHeight) + " is not positive; nothing drawn");
    return;
  }
  lastWidth = drawableWidth;
  lastHeight = drawableHeight;
  glViewport(0, 0, drawableWidth, drawableHeight);
  // glClear obeys the depth mask; with writes left off, the old depths would survive the clear.
  glDepthMask(GL_TRUE);
  glClearColor(kSkyColor.r, kSkyColor.g, kSkyColor.b, kSkyColor.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  if (engine::Camera* camera = engine::Camera::Main(world)) {
    engine::CollectDrawList(world, drawList);
    // The list holds the posed placements; the models go back to rest for the next step.
    engine::Animator::RestAll(world);
    SceneView view;
    view.viewProjection = camera->ViewProjectionMatrix();
    view.cameraRotation = camera->GetTransform().Rotation();
    scene.Draw(drawList, view, stats);
  }
  const engine::Vec2 drawable(static_cast<float>(drawableWidth),
                              static_cast<float>(drawableHeight));
  BuildUiMesh(world, *font, drawable, uiMesh);
  ui.Draw(uiMesh, drawable, stats);
}

std::vector<uint8_t> GlRenderer::ReadPixels(int width, int height) const {
  // A smaller size than the last frame is accepted and reads its lower left part.
  if (width <= 0 || height <= 0 || width > lastWidth || height > lastHeight) {
    engine::LogError("Renderer::ReadPixels: " + std::to_string(width) + "x" +
                     std::to_string(height) + " is outside the last frame (" +
                     std::to_string(lastWidth) + "x" + std::to_string(lastHeight) + ")");
    return {};
  }
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height));
  // Rows are packed without padding, as the size of row assumes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL reads from the bottom row up; callers want the top row first.
  std::vector<uint8_t> topDown(bottomUp.size());
  for (int y = 0; y < height; ++y) {
    // With a height of 3, output row 0 comes from GL row 2, and row 1 stays where it is.
    std::memcpy(topDown.data() + static_cast<size_t>(y) * row,
                bottomUp.data() + static_cast<size_t>(height - 1 - y) * row, row);
  }
  return topDown;
}

}  // namespace platform::gl
