#pragma once
// A hidden window with a current GL 3.3 core context, from the desktop backend, for tests that
// draw. Without a display (no DISPLAY, no Xvfb) Open fails with the reason and the test skips.
#include <memory>
#include <string>

#include "platform/sdl/SdlBackend.h"

namespace testing_support {

class GlTestContext {
 public:
  // Returns false and sets why when no context can be had here.
  bool Open(int width, int height, std::string* why) {
    platform::BackendOptions options;
    options.width = width;
    options.height = height;
    options.vsync = false;
    options.hidden = true;
    backend = platform::sdl::SdlBackend::Open(options, why);
    return backend != nullptr;
  }

 private:
  std::unique_ptr<platform::Backend> backend;
};

}  // namespace testing_support
