#pragma once
// One drawn frame read back from the renderer (screenshots, golden images, window tests).
#include <cstdint>
#include <vector>

namespace platform {

// Tightly packed RGBA rows, top row first.
struct FrameImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

}  // namespace platform
