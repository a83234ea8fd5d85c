#pragma once
// The desktop window put together: the SDL backend, the GL renderer drawing into its context,
// and frame loops over one World. The app opens one to run the game in a window; window tests
// open one to click and take pictures.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/FixedStepClock.h"
#include "platform/FrameImage.h"
#include "platform/FrameLoop.h"
#include "platform/sdl/SdlBackend.h"

namespace engine {
class World;
}

namespace platform::gl {
class Renderer;
}

namespace platform::sdl {

struct RunnerOptions {
  BackendOptions window;
  std::string fontPath;  // empty: the renderer's default font
  FixedStepSettings steps;
};

class WindowRunner {
 public:
  // Nullptr and a one-line `error` when there is no display (the line starts "no display"),
  // no context or no renderer.
  static std::unique_ptr<WindowRunner> Create(const RunnerOptions& options, std::string* error);
  ~WindowRunner();
  WindowRunner(const WindowRunner&) = delete;
  WindowRunner& operator=(const WindowRunner&) = delete;

  // A loop that steps `world` and draws it in this window; run it with
  // GetBackend().Drive([&loop] { return loop.Frame(); }).
  FrameLoop Loop(engine::World& world);
  // `frames` scripted frames (one fixed step and one draw each), stopping early on a close;
  // returns the last frame when `capture` is set.
  FrameImage RunFrames(engine::World& world, uint64_t frames, bool capture = false);

  // Draws the world at the drawable size (does not present).
  void Draw(engine::World& world);
  // What was last drawn, read back before presenting.
  FrameImage ReadFrame() const;

  SdlBackend& GetBackend() { return *backend; }
  Window& GetWindow() { return backend->GetWindow(); }
  const InputBridge& Input() const { return backend->Input(); }
  gl::Renderer& GetRenderer() { return *renderer; }
  int LastDrawCalls() const;

 private:
  WindowRunner() = default;

  std::unique_ptr<SdlBackend> backend;
  std::unique_ptr<gl::Renderer> renderer;
  FixedStepSettings steps;
};

}  // namespace platform::sdl
