#pragma once
// The screen the world is shown on, as the backend reports it. Screen positions everywhere
// (camera, UI, input) are in pixels with the origin at the bottom-left corner and y up, so
// (0, 0) is the bottom-left corner and (Width(), Height()) the top-right one.
#include "engine/core/Math.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class Display : public WorldSystem {
 public:
  // A phone held upright, until the backend says otherwise.
  static constexpr Vec2 kDefaultSize{540.0f, 960.0f};

  Vec2 Size() const { return size; }
  float Width() const { return size.x; }
  float Height() const { return size.y; }
  // Width over height: below 1 in portrait.
  float Aspect() const { return size.x / size.y; }
  // Refuses, with an error line, a size that is not finite and positive on both axes.
  void SetSize(Vec2 pixels);

  // Physical pixels per layout pixel: 1 on a plain desktop, 2 or 3 on dense phone screens.
  // Distances meant for a finger (tap slop) are multiplied by it.
  float DpiScale() const { return dpiScale; }
  // Refuses, with an error line, a scale that is not finite and positive.
  void SetDpiScale(float scale);

  // The part of the screen the world is framed into: what the screen's panels leave free, as
  // fractions of the width and height from the bottom-left corner. Fractions, so the area
  // holds through a resize until its owner lays it out again. The whole screen by default.
  Vec2 ViewAreaMin() const { return viewMin; }
  Vec2 ViewAreaMax() const { return viewMax; }
  // Refuses, with an error line, an area that is empty or reaches outside 0..1.
  void SetViewArea(Vec2 min, Vec2 max);
  void ResetViewArea() { viewMin = Vec2(0.0f), viewMax = Vec2(1.0f); }

 private:
  Vec2 size = kDefaultSize;
  Vec2 viewMin{0.0f};
  Vec2 viewMax{1.0f};
  float dpiScale = 1.0f;
};

}  // namespace engine
