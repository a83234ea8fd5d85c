#pragma once
// A hidden window with a current GL 3.3 core context, for tests that draw. Without a display
// (no DISPLAY, no Xvfb) Open fails with the reason and the test skips.
#include <string>

#include <SDL.h>

namespace testing_support {

class GlTestContext {
 public:
  GlTestContext() = default;
  GlTestContext(const GlTestContext&) = delete;
  GlTestContext& operator=(const GlTestContext&) = delete;
  ~GlTestContext() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
  }

  // Returns false and sets why when no context can be had here.
  bool Open(int width, int height, std::string* why) {
    if (!StartVideoOnce(why)) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window = SDL_CreateWindow("gl test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                              height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
      *why = std::string("no GL window: ") + SDL_GetError();
      return false;
    }
    context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
      *why = std::string("no GL 3.3 core context: ") + SDL_GetError();
      return false;
    }
    return true;
  }

 private:
  // Video and the GL driver stay up for the whole test program: unloading the driver between
  // tests would leave its one-time allocations with stacks that LeakSanitizer cannot name,
  // so the third-party suppressions could not match them.
  static bool StartVideoOnce(std::string* why) {
    static std::string failure = [] {
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return std::string("SDL cannot start video (no display?): ") + SDL_GetError();
      }
      if (SDL_GL_LoadLibrary(nullptr) != 0) {
        return std::string("no GL library: ") + SDL_GetError();
      }
      return std::string();
    }();
    if (!failure.empty()) *why = failure;
    return failure.empty();
  }

  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
};

}  // namespace testing_support
