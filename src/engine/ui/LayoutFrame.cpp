/*
 * Works out where an object lies on screen by folding layouts down from its root canvas. Of climbs
 * from the object to collect the chain of ancestors, starts from OfCanvas and applies Child once
 * per link, topmost first, since each step needs its parent's finished rect and map.
 */
#include "engine/ui/LayoutFrame.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"

namespace engine {

UiRect LayoutFrame::ToScreen() const {
  // A negative scale swaps the two corners; FromCorners sorts them, so the size stays positive.
  return UiRect::FromCorners(offset + scale * rect.min, offset + scale * rect.Max());
}

LayoutFrame LayoutFrame::Child(const GameObject& child) const {
  const Transform& transform = child.GetTransform();
  const Vec2 moved(transform.LocalPosition());
  const Vec2 localScale(transform.LocalScale());

  UiRect own = rect;
  Vec2 pivotPoint = rect.Center() + moved;
  if (const auto* layout = child.GetComponent<RectLayout>()) {
    const Vec2 lo = rect.min + layout->anchorMin * rect.size;
    const Vec2 hi = rect.min + layout->anchorMax * rect.size;
    own.size = (hi - lo) + layout->sizeDelta;
    pivotPoint = lo + (hi - lo) * layout->pivot + layout->anchoredPosition + moved;
    own.min = pivotPoint - own.size * layout->pivot;
  } else {
    own.min += moved;
  }
  // Own space maps to the parent's by p -> pivot + localScale * (p - pivot).
  LayoutFrame frame;
  frame.rect = own;
  // The pivot must land on the same pixel before and after scaling. With a parent offset of 0 and
  // scale of 1, a pivot at 100 and a local scale of 2 give offset -100 and scale 2, and -100 + 2 *
  // 100 is 100 again.
  frame.offset = offset + scale * (pivotPoint * (1.0f - localScale));
  frame.scale = scale * localScale;
  return frame;
}

LayoutFrame LayoutFrame::OfCanvas(const Canvas& canvas) {
  LayoutFrame frame;
  frame.rect = UiRect{Vec2(0.0f), canvas.SizeInUnits()};
  frame.scale = Vec2(canvas.ScaleFactor());
  return frame;
}

Canvas* LayoutFrame::FindRootCanvas(const GameObject& object) {
  Canvas* root = nullptr;
  for (const Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent()) {
    // The climb goes on after a match, so the last one found, the topmost, wins.
    if (auto* canvas = at->GetGameObject().GetComponent<Canvas>()) root = canvas;
  }
  return root;
}

std::optional<LayoutFrame> LayoutFrame::Of(const GameObject& object) {
  const Canvas* canvas = FindRootCanvas(object);
  if (canvas == nullptr) return std::nullopt;
  std::vector<const GameObject*> chain;
  // The canvas is on or above the object, so the climb meets it before running out of parents.
  for (const Transform* at = &object.GetTransform();
       &at->GetGameObject() != &canvas->GetGameObject(); at = at->Parent()) {
    chain.push_back(&at->GetGameObject());
  }
  LayoutFrame frame = OfCanvas(*canvas);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) frame = frame.Child(**it);
  return frame;
}

}  // namespace engine
