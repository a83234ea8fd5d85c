/*
 * Checks a frame's byte count against its dimensions before stb_image_write encodes it, since the
 * encoder reads by width and height alone.
 */
#include "platform/PngFile.h"

#include <stb_image_write.h>

namespace platform {

bool WritePng(const std::string& path, const FrameImage& image, std::string* error) {
  // Four bytes a pixel: a 2 x 3 frame needs 24.
  const size_t expected = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
  if (image.width <= 0 || image.height <= 0 || image.pixels.size() != expected) {
    if (error) *error = "no frame to write to " + path;
    return false;
  }
  if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(),
                     image.width * 4) == 0) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace platform
