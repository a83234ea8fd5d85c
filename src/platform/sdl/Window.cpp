#include "platform/sdl/Window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include "engine/core/Log.h"
#include "platform/AppIcon.h"

#ifndef CURBSIDE_APP_ID
#error "CURBSIDE_APP_ID must name the window's class (the .desktop file's StartupWMClass)"
#endif

namespace platform::sdl {
namespace {

// Keeps every library loaded so far (the GL driver and what it pulled in) for the life of the
// process. Drivers keep process-wide state, do not all survive being unloaded and loaded
// again when a second window opens, and once unloaded their allocations cannot be traced.
void PinLoadedLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && info->dlpi_name[0] != '\0') {
          // NOLOAD only takes another reference to a library already there; NODELETE keeps it.
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
        return 0;
      },
      nullptr);
}

// The launcher's icon, so the task bar shows the same picture as the menu.
void SetIcon(SDL_Window* window) {
  platform::FrameImage icon = DrawAppIcon(64);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      icon.pixels.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const BackendOptions& options, std::string* error) {
  auto fail = [error](std::string message) {
    if (error) *error = std::move(message);
    SDL_Quit();
    return nullptr;
  };
  if (options.width <= 0 || options.height <= 0) {
    if (error) *error = "window size must be positive";
    return nullptr;
  }
  // SDL would fall back to an invisible offscreen window; without a display we say so instead,
  // unless a driver was chosen on purpose with SDL_VIDEODRIVER.
  const bool driverChosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
  if (!driverChosen && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
    if (error) *error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return nullptr;
  }
  // Touch stays touch and the mouse stays the mouse: the input bridge handles both.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The window's class (X11) and app id (Wayland) match the installed .desktop file, so the
  // desktop groups the window under its launcher; a class set by the user is kept.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", CURBSIDE_APP_ID, 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", CURBSIDE_APP_ID, 0);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    return fail(std::string("no display: ") + SDL_GetError());
  }
  const std::string driver = SDL_GetCurrentVideoDriver();
  if (!driverChosen && (driver == "offscreen" || driver == "dummy")) {
    return fail("no display (SDL found only its " + driver + " video driver)");
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  SDL_Window* handle =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       options.width, options.height, flags);
  if (!handle) return fail(std::string("cannot open a window: ") + SDL_GetError());
  SetIcon(handle);
  SDL_GLContext context = SDL_GL_CreateContext(handle);
  if (!context) {
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(handle);
    return fail("cannot create an OpenGL 3.3 core context: " + why);
  }
  PinLoadedLibraries();
  std::unique_ptr<Window> result(new Window());
  result->window = handle;
  result->context = context;
  result->SetVsync(options.vsync);
  return result;
}

Window::~Window() {
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
}

engine::Vec2 Window::WindowSize() const {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window, &w, &h);
  return engine::Vec2(static_cast<float>(w), static_cast<float>(h));
}

engine::Vec2 Window::DrawableSize() const {
  int w = 0;
  int h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  return engine::Vec2(static_cast<float>(w), static_cast<float>(h));
}

VsyncMode Window::SetVsync(bool wanted) {
  if (wanted && SDL_GL_SetSwapInterval(-1) == 0) {
    vsync = VsyncMode::Adaptive;
  } else if (wanted && SDL_GL_SetSwapInterval(1) == 0) {
    vsync = VsyncMode::On;
  } else {
    SDL_GL_SetSwapInterval(0);
    vsync = VsyncMode::Off;
  }
  engine::LogDebug(std::string("vsync: ") + VsyncName(vsync));
  return vsync;
}

bool Window::IsFullscreen() const {
  return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::ToggleFullscreen() {
  const Uint32 mode = IsFullscreen() ? 0u : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (SDL_SetWindowFullscreen(window, mode) != 0) {
    engine::LogError(std::string("cannot switch fullscreen: ") + SDL_GetError());
  }
}

bool Window::IsMinimised() const {
  return (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
}

void Window::Swap() { SDL_GL_SwapWindow(window); }

const char* VsyncName(VsyncMode mode) {
  switch (mode) {
    case VsyncMode::Adaptive:
      return "adaptive";
    case VsyncMode::On:
      return "on";
    case VsyncMode::Off:
      return "off";
  }
  return "?";
}

}  // namespace platform::sdl
