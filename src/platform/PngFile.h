#pragma once
// Writes a drawn frame as a PNG file (screenshots, golden images).
#include <string>

#include "platform/FrameImage.h"

namespace platform {

// False with a one-line `error` naming the path when the image is empty or the file cannot
// be written.
bool WritePng(const std::string& path, const FrameImage& image, std::string* error);

}  // namespace platform
