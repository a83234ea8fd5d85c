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

 private:
  Vec2 size = kDefaultSize;
  float dpiScale = 1.0f;
};

}  // namespace engine
