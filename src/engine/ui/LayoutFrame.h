#pragma once
// One object's place in a canvas layout: its rect in its own layout space (canvas units) and
// the map from that space to screen pixels, screen = offset + scale * point. Walking down from
// a canvas, each object folds its RectLayout and Transform into its parent's frame.
#include <optional>

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class GameObject;

struct LayoutFrame {
  UiRect rect;
  Vec2 offset{0.0f};
  Vec2 scale{1.0f};

  // The rect in screen pixels.
  UiRect ToScreen() const;
  // The frame of an object directly below this one.
  LayoutFrame Child(const GameObject& child) const;

  // The whole screen, for the canvas's own object.
  static LayoutFrame OfCanvas(const Canvas& canvas);
  // The frame of any object, walked down from its root canvas; nothing when the object is
  // not below a canvas.
  static std::optional<LayoutFrame> Of(const GameObject& object);
  // The topmost canvas on or above the object.
  static Canvas* FindRootCanvas(const GameObject& object);
};

}  // namespace engine
