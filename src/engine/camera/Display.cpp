#include "engine/camera/Display.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool IsPositive(float value) { return std::isfinite(value) && value > 0.0f; }

}  // namespace

void Display::SetSize(Vec2 pixels) {
  if (!IsPositive(pixels.x) || !IsPositive(pixels.y)) {
    LogError("Display::SetSize: the size must be positive, got " + std::to_string(pixels.x) +
             " x " + std::to_string(pixels.y) + "; keeping " + std::to_string(size.x) + " x " +
             std::to_string(size.y));
    return;
  }
  size = pixels;
}

void Display::SetDpiScale(float scale) {
  if (!IsPositive(scale)) {
    LogError("Display::SetDpiScale: the scale must be positive, got " + std::to_string(scale) +
             "; keeping " + std::to_string(dpiScale));
    return;
  }
  dpiScale = scale;
}

}  // namespace engine
