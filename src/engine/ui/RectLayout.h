#pragma once
// Places a UI object inside its parent's rect (the canvas for objects directly below it), in
// canvas units. With the parent rect P:
//   anchor corners  lo = P.min + anchorMin * P.size,  hi = P.min + anchorMax * P.size
//   size            = (hi - lo) + sizeDelta
//   pivot point     = lo + (hi - lo) * pivot + anchoredPosition + the Transform's local (x, y)
//   rect.min        = pivot point - size * pivot
// The Transform's local scale (x, y) then scales the rect, and everything below it, about the
// pivot point. Its local position is an offset on top of anchoredPosition that effects and
// tweens move without touching the authored layout. Rotation is left to the backend's
// drawing; layout and hit testing ignore it.
//
// An object below a canvas without a RectLayout takes its parent's rect, moved and scaled by
// its Transform the same way about the rect's centre.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;

class RectLayout : public Component {
 public:
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 anchoredPosition{0.0f};
  Vec2 sizeDelta{100.0f};

  // Fills the parent rect exactly.
  void StretchToParent();

  // Where the object lies on screen, in pixels, as the layout stands now; an empty rect at
  // the origin when the object is not below a canvas.
  UiRect ScreenRect() const;
  // The canvas that lays this object out: the topmost one above it (or on it). A canvas
  // below another canvas is laid out as a plain object of the outer one.
  Canvas* RootCanvas() const;
};

}  // namespace engine
