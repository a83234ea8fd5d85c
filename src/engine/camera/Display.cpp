/*
 * Checks screen measurements before storing them. Each setter takes the whole new value or none of
 * it: a refusal is logged and the old value stays, so the height Aspect divides by is never zero.
 */
#include "engine/camera/Display.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The finite check is there for infinity, which would pass the comparison; NaN fails both.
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

void Display::SetViewArea(Vec2 min, Vec2 max) {
  const auto inRange = [](float v) { return std::isfinite(v) && v >= 0.0f && v <= 1.0f; };
  // Both sides need some length: (0, 0.2) to (1, 0.2) lies in range but has no height, so it is
  // refused.
  if (!inRange(min.x) || !inRange(min.y) || !inRange(max.x) || !inRange(max.y) ||
      !(max.x > min.x) || !(max.y > min.y)) {
    LogError("Display::SetViewArea: the area must be a non-empty part of 0..1, got (" +
             std::to_string(min.x) + ", " + std::to_string(min.y) + ") to (" +
             std::to_string(max.x) + ", " + std::to_string(max.y) + "); keeping the current one");
    return;
  }
  viewMin = min;
  viewMax = max;
}

}  // namespace engine
