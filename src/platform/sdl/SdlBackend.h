#pragma once
// The desktop backend: an SDL2 window with its GL 3.3 core context, SDL's event queue turned
// into the engine's input, and SDL's performance counter as the clock. Beyond the input, its
// pump toggles fullscreen (F11, Alt+Enter), follows resizes into engine::Display, lifts held
// fingers when the window loses focus, and reports a close. Escape is left to the game.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Backend.h"
#include "platform/sdl/InputBridge.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/Window.h"

union SDL_Event;

namespace platform::sdl {

class SdlBackend final : public Backend {
 public:
  // Nullptr and a one-line `error` (starting "no display" when there is none) on failure.
  static std::unique_ptr<SdlBackend> Open(const BackendOptions& options, std::string* error);

  PumpResult PumpEvents(engine::World& world) override;
  // What PumpEvents does with one event.
  PumpResult HandleEvent(const SDL_Event& event, engine::World& world);
  void SyncDisplay(engine::World& world) override;
  engine::Vec2 DrawableSize() const override;
  double Seconds() const override;
  bool IsSuspended() const override;
  void Wait(double seconds) override;
  void Present() override;
  // Loops until the frame says stop.
  void Drive(const FrameCallback& frame) override;
  // A message box over the window; it waits for the player's OK.
  void ShowMessage(const std::string& text) override;
  // Through the SDL audio queue, when a device was asked for and opened.
  void FeedAudio(engine::audio::Mixer& mixer) override;
  bool HasAudio() const { return audio != nullptr; }

  Window& GetWindow() { return *window; }
  const InputBridge& Input() const { return bridge; }

 private:
  SdlBackend() = default;

  std::unique_ptr<Window> window;
  // After the window: closed before the window's SDL_Quit.
  std::unique_ptr<SdlAudio> audio;
  InputBridge bridge;
  uint64_t startCounter = 0;
};

}  // namespace platform::sdl
