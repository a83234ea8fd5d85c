#pragma once
// The world's screen-space UI as a whole: its canvases, the order things draw in, and what a
// screen point lands on.
//
// Draw order: canvases by sort order, ties in the order they woke; within a canvas, depth
// first from the canvas's own object, a parent before its children and earlier siblings
// before later ones. What comes later draws on top, so the hit test takes the last element
// under the point. Inactive objects (and everything below them) are neither drawn nor hit.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/WorldSystem.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Button;
class Canvas;
class GameObject;

// One object of a canvas, where the layout puts it now.
struct UiElement {
  GameObject* object = nullptr;
  const Canvas* canvas = nullptr;
  UiRect screenRect;
  Vec2 unitScale{1.0f};  // screen pixels per layout unit here (LayoutFrame::scale)
};

class UiSystem : public WorldSystem {
 public:
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);

  // Every active object of every active root canvas, in draw order. The visitor reads; it
  // must not change the hierarchy. Allocates nothing once warm (the renderer walks it every
  // frame), unless called again from inside a visitor.
  void ForEachElement(const std::function<void(const UiElement&)>& visit) const;

  // Whether the point lies on an element that catches input: an active Image or Text with
  // catchesInput set.
  bool IsOverUi(Vec2 screen) const;
  // The topmost such element, or nullptr.
  GameObject* ElementAt(Vec2 screen) const;
  // The button a press at the point lands on: the first active, enabled Button on the
  // topmost element or above it, up to its canvas; nullptr when there is none. It may be
  // one that is not interactable: such a button still takes the press.
  Button* ButtonAt(Vec2 screen) const;

  static bool CatchesInput(const GameObject& object);

 private:
  std::vector<Canvas*> canvases;  // in the order they woke
  mutable std::vector<const Canvas*> rootScratch;
  mutable bool walking = false;
};

}  // namespace engine
