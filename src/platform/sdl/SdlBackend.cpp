/*
 * Joins the window, input bridge and optional audio into one backend. PumpEvents drains SDL's
 * queue through HandleEvent, which deals with window matters itself and hands the remaining
 * events, other than a quit, to the bridge. SyncDisplay keeps the bridge and the engine's Display
 * on the same sizes, so that input positions and drawing agree. The window must open first, since
 * the rest reads its sizes or relies on the SDL it initialises.
 */
#include "platform/sdl/SdlBackend.h"

#include <cmath>

#include <SDL.h>

#include "engine/camera/Display.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"

namespace platform::sdl {

std::unique_ptr<SdlBackend> SdlBackend::Open(const BackendOptions& options, std::string* error) {
  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  backend->window = Window::Open(options, error);
  if (!backend->window) return nullptr;
  // Replaces the bridge's default sizes before the first event can be converted.
  backend->bridge.SetWindowSize(backend->window->WindowSize(), backend->window->DrawableSize());
  backend->startCounter = SDL_GetPerformanceCounter();
  // A null result is not a failure here: FeedAudio checks for it and does nothing.
  if (options.audio) backend->audio = SdlAudio::Open();
  return backend;
}

void SdlBackend::SyncDisplay(engine::World& world) {
  const engine::Vec2 units = window->WindowSize();
  const engine::Vec2 pixels = window->DrawableSize();
  // A size without area would make the scale below meaningless, so the last good values stay in
  // force.
  if (units.x <= 0.0f || units.y <= 0.0f || pixels.x <= 0.0f || pixels.y <= 0.0f) return;
  bridge.SetWindowSize(units, pixels);
  engine::Display& display = world.GetSystem<engine::Display>();
  if (display.Size() != pixels) display.SetSize(pixels);
  // Drawable pixels per window unit: 1080 pixels over 540 units gives 2.
  const float dpi = pixels.x / units.x;
  if (display.DpiScale() != dpi) display.SetDpiScale(dpi);
}

PumpResult SdlBackend::HandleEvent(const SDL_Event& event, engine::World& world) {
  PumpResult result;
  engine::InputSystem& input = world.GetSystem<engine::InputSystem>();
  switch (event.type) {
    case SDL_QUIT:
      result.quit = true;
      return result;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          result.quit = true;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          SyncDisplay(world);
          result.redraw = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          result.redraw = true;
          break;
        // A press that never sees its release would hold a finger down for ever.
        case SDL_WINDOWEVENT_FOCUS_LOST:
          bridge.ReleaseAll(input);
          break;
        default:
          break;
      }
      return result;
    case SDL_KEYDOWN:
      // A held F11 would otherwise toggle again on every auto-repeat. The key that toggles is not
      // swallowed: it still reaches the bridge below.
      if (event.key.repeat == 0) {
        const SDL_Keycode key = event.key.keysym.sym;
        const bool altEnter =
            (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT) != 0;
        if (key == SDLK_F11 || altEnter) {
          window->ToggleFullscreen();
          SyncDisplay(world);
          result.redraw = true;
        }
      }
      break;
    default:
      break;
  }
  bridge.Handle(event, input);
  return result;
}

PumpResult SdlBackend::PumpEvents(engine::World& world) {
  PumpResult result;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    const PumpResult one = HandleEvent(event, world);
    // Flags accumulate over the whole queue, so a later event cannot clear an earlier quit or
    // redraw.
    result.quit = result.quit || one.quit;
    result.redraw = result.redraw || one.redraw;
  }
  return result;
}

engine::Vec2 SdlBackend::DrawableSize() const { return window->DrawableSize(); }

double SdlBackend::Seconds() const {
  // Subtracting as integers first keeps full precision even when the raw counter is very large.
  return static_cast<double>(SDL_GetPerformanceCounter() - startCounter) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

bool SdlBackend::IsSuspended() const { return window->IsMinimised(); }

// Rounds up to whole milliseconds, so 0.0004 s waits up to 1 ms instead of not at all. The null
// event leaves whatever arrives queued for PumpEvents.
void SdlBackend::Wait(double seconds) {
  // Sleeps on the event queue, so input ends the wait at once.
  SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(seconds * 1000.0)));
}

void SdlBackend::Present() { window->Swap(); }

void SdlBackend::ShowMessage(const std::string& text) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Curbside Kitchen", text.c_str(),
                           window->Handle());
}

void SdlBackend::FeedAudio(engine::audio::Mixer& mixer) {
  if (audio) audio->Feed(mixer);
}

void SdlBackend::Drive(const FrameCallback& frame) {
  while (frame()) {
  }
}

}  // namespace platform::sdl
