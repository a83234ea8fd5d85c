/*
 * Owns a backend and a renderer and runs frame loops that draw a world through them. Create opens
 * the backend before the renderer, which needs its GL context. Loop supplies Draw as the drawing
 * callback, and RunFrames steps such a loop, optionally reading back the final frame.
 */
#include "platform/sdl/WindowRunner.h"

#include "engine/scene/World.h"
#include "platform/gl/Renderer.h"

namespace platform::sdl {

std::unique_ptr<WindowRunner> WindowRunner::Create(const RunnerOptions& options,
                                                   std::string* error) {
  std::unique_ptr<WindowRunner> runner(new WindowRunner());
  runner->backend = SdlBackend::Open(options.window, error);
  if (!runner->backend) return nullptr;
  gl::RendererOptions rendererOptions;
  rendererOptions.fontPath = options.fontPath;
  std::string why;
  runner->renderer = gl::Renderer::Create(rendererOptions, &why);
  if (!runner->renderer) {
    if (error) *error = "cannot start the renderer: " + why;
    return nullptr;
  }
  runner->steps = options.steps;
  return runner;
}

// The renderer's GL objects go before the context that owns them.
WindowRunner::~WindowRunner() { renderer.reset(); }

FrameLoop WindowRunner::Loop(engine::World& world) {
  // The callback captures this, so the runner must outlive the loop it returns.
  return FrameLoop(*backend, world, [this](engine::World& w) { Draw(w); }, steps);
}

FrameImage WindowRunner::RunFrames(engine::World& world, uint64_t frames, bool capture) {
  FrameLoop loop = Loop(world);
  FrameImage image;
  for (uint64_t i = 0; i < frames; ++i) {
    // With frames = 3 only i = 2 is captured. If the loop stops before that, or capture is off,
    // the image stays as default-constructed.
    const bool last = i + 1 == frames;
    const bool going = loop.StepFrame([&] {
      if (capture && last) image = ReadFrame();
    });
    if (!going) break;
  }
  return image;
}

void WindowRunner::Draw(engine::World& world) {
  const engine::Vec2 pixels = backend->DrawableSize();
  renderer->Render(world, static_cast<int>(pixels.x), static_cast<int>(pixels.y));
}

FrameImage WindowRunner::ReadFrame() const {
  const engine::Vec2 pixels = backend->DrawableSize();
  FrameImage image;
  // Truncated the same way as in Draw, so the area read matches the area rendered.
  image.width = static_cast<int>(pixels.x);
  image.height = static_cast<int>(pixels.y);
  image.pixels = renderer->ReadPixels(image.width, image.height);
  return image;
}

int WindowRunner::LastDrawCalls() const { return renderer->LastFrameStats().drawCalls; }

}  // namespace platform::sdl
