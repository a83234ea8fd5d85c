/*
 * Walks the UI in draw order and builds hit testing on that same walk, so what is drawn on top is
 * also what gets pressed. ForEachElement orders the root canvases and Visit descends through each,
 * handing every object's frame to its children. ElementAt keeps the last match of a walk, and
 * ButtonAt climbs from there. The canvas list holds plain pointers, so a canvas must be removed
 * before it is freed.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutFrame.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

void Visit(GameObject& object, const Canvas& canvas, const LayoutFrame& frame,
           const std::function<void(const UiElement&)>& visit) {
  // Returning before the loop drops everything below the object too.
  if (!object.ActiveInHierarchy() || object.IsBeingDestroyed()) return;
  visit(UiElement{&object, &canvas, frame.ToScreen(), frame.scale});
  // By index, re-reading the list, so a visitor that re-parents by mistake cannot pull it
  // from under us (it may skip or repeat a child, no worse).
  const std::vector<Transform*>& children = object.GetTransform().Children();
  for (size_t i = 0; i < children.size(); ++i) {
    GameObject& childObject = children[i]->GetGameObject();
    Visit(childObject, canvas, frame.Child(childObject), visit);
  }
}

}  // namespace

void UiSystem::AddCanvas(Canvas& canvas) {
  // A canvas listed twice would be walked, and so drawn, twice.
  if (std::find(canvases.begin(), canvases.end(), &canvas) == canvases.end()) {
    canvases.push_back(&canvas);
  }
}

void UiSystem::RemoveCanvas(Canvas& canvas) { std::erase(canvases, &canvas); }

void UiSystem::ForEachElement(const std::function<void(const UiElement&)>& visit) const {
  std::vector<const Canvas*> nested;
  // A walk started inside a visitor gets its own list, because clearing the shared one would empty
  // it under the outer loop.
  std::vector<const Canvas*>& roots = walking ? nested : rootScratch;
  const bool outermost = !walking;
  walking = true;
  roots.clear();
  for (const Canvas* canvas : canvases) {
    if (!canvas->IsActiveAndEnabled() || canvas->IsBeingDestroyed()) continue;
    // FindRootCanvas ignores whether a canvas is enabled, so one nested below a disabled canvas
    // does not become a root in its place.
    if (LayoutFrame::FindRootCanvas(canvas->GetGameObject()) != canvas) continue;  // nested
    // Insertion by sort order, after equals, so ties keep the order the canvases woke in
    // (and, unlike stable_sort, it needs no buffer).
    auto at = roots.end();
    while (at != roots.begin() && (*(at - 1))->SortOrder() > canvas->SortOrder()) --at;
    // Canvases waking with orders 0, 5, 0 end up as first 0, second 0, 5.
    roots.insert(at, canvas);
  }
  for (size_t i = 0; i < roots.size(); ++i) {
    const Canvas* canvas = roots[i];
    Visit(canvas->GetGameObject(), *canvas, LayoutFrame::OfCanvas(*canvas), visit);
  }
  // Only the walk that set the flag clears it; a nested one would otherwise free the shared list
  // while it is still in use.
  if (outermost) walking = false;
}

bool UiSystem::CatchesInput(const GameObject& object) {
  for (const auto& component : object.Components()) {
    // Checked per component, so a disabled Image does not stop an enabled Text beside it from
    // catching the press.
    if (!component->IsActiveAndEnabled() || component->IsBeingDestroyed()) continue;
    if (const auto* image = dynamic_cast<const Image*>(component.get())) {
      if (image->catchesInput) return true;
    } else if (const auto* text = dynamic_cast<const Text*>(component.get())) {
      if (text->catchesInput) return true;
    }
  }
  return false;
}

GameObject* UiSystem::ElementAt(Vec2 screen) const {
  GameObject* topmost = nullptr;
  ForEachElement([&](const UiElement& element) {
    // Overwritten by each later match, which leaves the topmost element.
    if (element.screenRect.Contains(screen) && CatchesInput(*element.object)) {
      topmost = element.object;
    }
  });
  return topmost;
}

bool UiSystem::IsOverUi(Vec2 screen) const { return ElementAt(screen) != nullptr; }

Button* UiSystem::ButtonAt(Vec2 screen) const {
  const GameObject* element = ElementAt(screen);
  if (element == nullptr) return nullptr;
  const Canvas* canvas = LayoutFrame::FindRootCanvas(*element);
  for (const Transform* at = &element->GetTransform(); at != nullptr; at = at->Parent()) {
    const GameObject& object = at->GetGameObject();
    for (const auto& component : object.Components()) {
      auto* button = dynamic_cast<Button*>(component.get());
      // A disabled button is passed over, and the press can reach an enabled one further up.
      if (button != nullptr && button->IsActiveAndEnabled() && !button->IsBeingDestroyed()) {
        return button;
      }
    }
    // Tested after the components, so a button on the canvas's own object still counts.
    if (canvas != nullptr && &object == &canvas->GetGameObject()) break;
  }
  return nullptr;
}

}  // namespace engine
