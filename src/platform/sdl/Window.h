#pragma once
// The desktop window and its OpenGL 3.3 core context. Opening it initialises SDL's video;
// closing it (the destructor) shuts SDL down again, so one Window lives at a time.
//
// Sizes come in two units: the window in SDL's window units (what mouse events use) and the
// drawable in pixels (what GL draws into); they differ on high-DPI screens.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "platform/Backend.h"

struct SDL_Window;

namespace platform::sdl {

enum class VsyncMode { Adaptive, On, Off };

class Window {
 public:
  // Nullptr with `error` set (one line) when there is no display or no GL 3.3 context. Vsync
  // is adaptive, else on, else off; `vsync` false asks for off.
  static std::unique_ptr<Window> Open(const BackendOptions& options, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  engine::Vec2 WindowSize() const;
  engine::Vec2 DrawableSize() const;
  VsyncMode Vsync() const { return vsync; }
  // Asks for a mode and falls back (adaptive, on, off) to what the driver gives.
  VsyncMode SetVsync(bool wanted);

  bool IsFullscreen() const;
  // Between the window and desktop-sized fullscreen.
  void ToggleFullscreen();
  bool IsMinimised() const;

  void Swap();
  SDL_Window* Handle() const { return window; }

 private:
  Window() = default;

  SDL_Window* window = nullptr;
  void* context = nullptr;  // SDL_GLContext
  VsyncMode vsync = VsyncMode::Off;
};

const char* VsyncName(VsyncMode mode);

}  // namespace platform::sdl
