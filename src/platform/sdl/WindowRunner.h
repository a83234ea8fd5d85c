#pragma once
// The window backend: a Window, the GL renderer and the input bridge around one World.
//
// Run is the interactive loop. Each display frame: pump events (input is queued, resizes
// update engine::Display, F11 or Alt+Enter toggles fullscreen, closing the window quits),
// step the world at the fixed rate as many times as the FixedStepClock says, then draw once
// and present. A display frame in which nothing stepped (and nothing was uncovered or
// resized) draws nothing: the picture would be the same. While the window is minimised nothing
// steps or draws and the clock restarts when it comes back, so the game does not race to catch up.
//
// RunFrames is the scripted loop for screenshots and tests: one fixed step and one draw per
// frame, as fast as the machine goes.
//
// engine::Display holds the drawable size in pixels and a DPI scale of drawable / window
// units, so the UI is laid out, hit-tested and drawn in the same pixels.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/FixedStepClock.h"
#include "platform/sdl/InputBridge.h"
#include "platform/sdl/Window.h"

union SDL_Event;

namespace engine {
class World;
}

namespace platform::gl {
class Renderer;
}

namespace platform::sdl {

struct RunnerOptions {
  WindowOptions window;
  std::string fontPath;  // empty: the renderer's default font
  FixedStepSettings steps;
};

// One drawn frame, tightly packed RGBA rows, top row first.
struct FrameImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

class WindowRunner {
 public:
  // Nullptr and a one-line `error` when there is no display, no context or no renderer.
  static std::unique_ptr<WindowRunner> Create(const RunnerOptions& options, std::string* error);
  ~WindowRunner();
  WindowRunner(const WindowRunner&) = delete;
  WindowRunner& operator=(const WindowRunner&) = delete;

  // Called after each fixed step, e.g. to read keys that end the run.
  using StepHook = std::function<void(engine::World&)>;

  // Runs until the window is closed or RequestQuit is called.
  void Run(engine::World& world, const StepHook& afterStep = {});
  // `frames` fixed steps with one draw each; returns the last frame when `capture` is set.
  FrameImage RunFrames(engine::World& world, uint64_t frames, bool capture = false);

  // Drains SDL's queue into the world's input (and window actions). Returns false once a
  // quit was asked for.
  bool PumpEvents(engine::World& world);
  // What PumpEvents does with one event.
  void HandleEvent(const SDL_Event& event, engine::World& world);
  // Tells the world's Display the current drawable size and DPI scale.
  void SyncDisplay(engine::World& world);
  // Draws the world at the drawable size (does not present).
  void Draw(engine::World& world);
  FrameImage ReadFrame() const;
  void Present();

  void RequestQuit() { quitRequested = true; }
  bool QuitRequested() const { return quitRequested; }

  Window& GetWindow() { return *window; }
  const InputBridge& Input() const { return bridge; }
  gl::Renderer& GetRenderer() { return *renderer; }
  int LastDrawCalls() const;

 private:
  WindowRunner() = default;

  std::unique_ptr<Window> window;
  std::unique_ptr<gl::Renderer> renderer;
  InputBridge bridge;
  FixedStepClock clock;
  bool quitRequested = false;
  bool redrawNeeded = true;  // the window shows something other than the last frame drawn
};

}  // namespace platform::sdl
