#pragma once
// The root of a screen-space UI: the whole screen, measured in canvas units so that one
// layout fits a phone held upright and a desktop window alike. Layouts below it are authored
// in canvas units (pixels of the reference resolution); the canvas scales them to the screen.
//
// Screen pixels per canvas unit, with m = MatchWidthOrHeight():
//   scale = (screenWidth / referenceWidth)^(1 - m) * (screenHeight / referenceHeight)^m
// m = 0 keeps the reference width across the screen, m = 1 the reference height, and values
// between blend the two in log space, so a half-way match neither crops nor letterboxes one
// axis much more than the other.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas final : public Component {
 public:
  static constexpr Vec2 kDefaultReferenceResolution{1080.0f, 1920.0f};

  static float ScaleFor(Vec2 screenSize, Vec2 referenceResolution, float matchWidthOrHeight);

  Vec2 ReferenceResolution() const { return referenceResolution; }
  // Refuses, with an error line, a resolution that is not positive on both axes.
  void SetReferenceResolution(Vec2 value);
  float MatchWidthOrHeight() const { return match; }
  // Clamped to [0, 1]; a value that is not a number is refused with an error line.
  void SetMatchWidthOrHeight(float value);

  // Canvases draw in sort order, the lowest first; ties in the order the canvases woke.
  int SortOrder() const { return sortOrder; }
  void SetSortOrder(int value) { sortOrder = value; }

  // Screen pixels per canvas unit for the world's display.
  float ScaleFactor() const;
  // The whole screen, in pixels; the canvas object's own Transform does not move or scale it.
  UiRect PixelRect() const;
  // The whole screen, in canvas units: the rect that layouts directly below the canvas fill.
  Vec2 SizeInUnits() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  Vec2 referenceResolution = kDefaultReferenceResolution;
  float match = 0.5f;
  int sortOrder = 0;
};

}  // namespace engine
