/*
 * Turns the display's size into the canvas scale, and keeps each canvas registered with UiSystem
 * from waking to destruction. Nothing is cached: ScaleFactor, PixelRect and SizeInUnits read the
 * Display at each call, so a new screen size or setting shows in the next layout walk. The setters
 * keep the stored resolution positive and finite, as the division and logarithms in ScaleFor need.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/camera/Display.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// With a 1080 x 1920 reference and a match of 0.5, a 1080 x 960 screen gives exp2(0.5 * 0 + 0.5 *
// -1), about 0.71.
float Canvas::ScaleFor(Vec2 screenSize, Vec2 referenceResolution, float matchWidthOrHeight) {
  const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // In log space, so a screen of the reference's shape gets its exact ratio.
  return std::exp2((1.0f - m) * std::log2(screenSize.x / referenceResolution.x) +
                   m * std::log2(screenSize.y / referenceResolution.y));
}

void Canvas::SetReferenceResolution(Vec2 value) {
  if (!(value.x > 0.0f && value.y > 0.0f) || !std::isfinite(value.x) || !std::isfinite(value.y)) {
    LogError("Canvas::SetReferenceResolution: the resolution must be positive, got " +
             std::to_string(value.x) + " x " + std::to_string(value.y) + "; keeping " +
             std::to_string(referenceResolution.x) + " x " + std::to_string(referenceResolution.y));
    return;
  }
  referenceResolution = value;
}

void Canvas::SetMatchWidthOrHeight(float value) {
  // Tested before the clamp, which would pass a NaN through.
  if (std::isnan(value)) {
    LogError("Canvas::SetMatchWidthOrHeight: not a number; keeping " + std::to_string(match));
    return;
  }
  match = std::clamp(value, 0.0f, 1.0f);
}

float Canvas::ScaleFactor() const {
  return ScaleFor(GetWorld().GetSystem<Display>().Size(), referenceResolution, match);
}

UiRect Canvas::PixelRect() const {
  return UiRect{Vec2(0.0f), GetWorld().GetSystem<Display>().Size()};
}

Vec2 Canvas::SizeInUnits() const { return PixelRect().size / ScaleFactor(); }

void Canvas::Awake() { GetWorld().GetSystem<UiSystem>().AddCanvas(*this); }

void Canvas::OnDestroy() { GetWorld().GetSystem<UiSystem>().RemoveCanvas(*this); }

}  // namespace engine
