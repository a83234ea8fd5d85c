#include "platform/sdl/WindowRunner.h"

#include <SDL.h>

#include "engine/camera/Display.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "platform/sdl/gl/Renderer.h"

namespace platform::sdl {

std::unique_ptr<WindowRunner> WindowRunner::Create(const RunnerOptions& options,
                                                   std::string* error) {
  std::unique_ptr<WindowRunner> runner(new WindowRunner());
  runner->window = Window::Open(options.window, error);
  if (!runner->window) return nullptr;
  gl::RendererOptions rendererOptions;
  rendererOptions.fontPath = options.fontPath;
  std::string why;
#ifdef CURBSIDE_NO_GL_RENDERER
  why = "this build has no GL renderer";
#else
  runner->renderer = gl::Renderer::Create(rendererOptions, &why);
#endif
  if (!runner->renderer) {
    if (error) *error = "cannot start the renderer: " + why;
    return nullptr;
  }
  runner->clock = FixedStepClock(options.steps);
  runner->bridge.SetWindowSize(runner->window->WindowSize(), runner->window->DrawableSize());
  return runner;
}

// The renderer's GL objects go before the context that owns them.
WindowRunner::~WindowRunner() { renderer.reset(); }

void WindowRunner::SyncDisplay(engine::World& world) {
  const engine::Vec2 units = window->WindowSize();
  const engine::Vec2 pixels = window->DrawableSize();
  if (units.x <= 0.0f || units.y <= 0.0f || pixels.x <= 0.0f || pixels.y <= 0.0f) return;
  bridge.SetWindowSize(units, pixels);
  engine::Display& display = world.GetSystem<engine::Display>();
  if (display.Size() != pixels) display.SetSize(pixels);
  const float dpi = pixels.x / units.x;
  if (display.DpiScale() != dpi) display.SetDpiScale(dpi);
}

void WindowRunner::HandleEvent(const SDL_Event& event, engine::World& world) {
  engine::InputSystem& input = world.GetSystem<engine::InputSystem>();
  switch (event.type) {
    case SDL_QUIT:
      quitRequested = true;
      return;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          quitRequested = true;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          SyncDisplay(world);
          break;
        // A press that never sees its release would hold a finger down for ever.
        case SDL_WINDOWEVENT_FOCUS_LOST:
          bridge.ReleaseAll(input);
          break;
        default:
          break;
      }
      return;
    case SDL_KEYDOWN:
      if (event.key.repeat == 0) {
        const SDL_Keycode key = event.key.keysym.sym;
        const bool altEnter =
            (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT) != 0;
        if (key == SDLK_F11 || altEnter) {
          window->ToggleFullscreen();
          SyncDisplay(world);
        }
      }
      break;
    default:
      break;
  }
  bridge.Handle(event, input);
}

bool WindowRunner::PumpEvents(engine::World& world) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event, world);
  return !quitRequested;
}

void WindowRunner::Draw(engine::World& world) {
  const engine::Vec2 pixels = window->DrawableSize();
  renderer->Render(world, static_cast<int>(pixels.x), static_cast<int>(pixels.y));
}

FrameImage WindowRunner::ReadFrame() const {
  const engine::Vec2 pixels = window->DrawableSize();
  FrameImage image;
  image.width = static_cast<int>(pixels.x);
  image.height = static_cast<int>(pixels.y);
  image.pixels = renderer->ReadPixels(image.width, image.height);
  return image;
}

void WindowRunner::Present() { window->Swap(); }

int WindowRunner::LastDrawCalls() const { return renderer->LastFrameStats().drawCalls; }

void WindowRunner::Run(engine::World& world, const StepHook& afterStep) {
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  const float step = static_cast<float>(clock.Settings().step);
  SyncDisplay(world);
  while (PumpEvents(world)) {
    if (window->IsMinimised()) {
      // Sleep on the event queue until something happens, and start the clock afresh.
      SDL_WaitEventTimeout(nullptr, 100);
      clock.Reset();
      last = SDL_GetPerformanceCounter();
      redrawNeeded = true;
      continue;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const int steps = clock.Advance(static_cast<double>(now - last) / ticksPerSecond);
    last = now;
    for (int i = 0; i < steps && !quitRequested; ++i) {
      world.Step(step);
      if (afterStep) afterStep(world);
    }
    // A frame with no step would draw the same picture again. Skipping it also paces the loop
    // where vsync is off or not honoured (a virtual display), instead of spinning.
    if (steps == 0 && !redrawNeeded) {
      SDL_Delay(1);
      continue;
    }
    redrawNeeded = false;
    Draw(world);
    Present();
  }
}

FrameImage WindowRunner::RunFrames(engine::World& world, uint64_t frames, bool capture) {
  FrameImage image;
  SyncDisplay(world);
  for (uint64_t i = 0; i < frames && PumpEvents(world); ++i) {
    world.Step(static_cast<float>(clock.Settings().step));
    Draw(world);
    if (capture && i + 1 == frames) image = ReadFrame();
    Present();
  }
  return image;
}

}  // namespace platform::sdl
