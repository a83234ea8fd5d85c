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
  if (!object.ActiveInHierarchy() || object.IsBeingDestroyed()) return;
  visit(UiElement{&object, &canvas, frame.ToScreen()});
  // A copy, so a visitor that re-parents by mistake cannot pull the list from under us.
  const std::vector<Transform*> children = object.GetTransform().Children();
  for (Transform* child : children) {
    GameObject& childObject = child->GetGameObject();
    Visit(childObject, canvas, frame.Child(childObject), visit);
  }
}

}  // namespace

void UiSystem::AddCanvas(Canvas& canvas) {
  if (std::find(canvases.begin(), canvases.end(), &canvas) == canvases.end()) {
    canvases.push_back(&canvas);
  }
}

void UiSystem::RemoveCanvas(Canvas& canvas) { std::erase(canvases, &canvas); }

void UiSystem::ForEachElement(const std::function<void(const UiElement&)>& visit) const {
  std::vector<Canvas*> roots;
  for (Canvas* canvas : canvases) {
    if (!canvas->IsActiveAndEnabled() || canvas->IsBeingDestroyed()) continue;
    if (LayoutFrame::FindRootCanvas(canvas->GetGameObject()) != canvas) continue;  // nested
    roots.push_back(canvas);
  }
  // Stable, so equal sort orders keep the order the canvases woke in.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    return a->SortOrder() < b->SortOrder();
  });
  for (const Canvas* canvas : roots) {
    Visit(canvas->GetGameObject(), *canvas, LayoutFrame::OfCanvas(*canvas), visit);
  }
}

bool UiSystem::CatchesInput(const GameObject& object) {
  for (const auto& component : object.Components()) {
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
      if (button != nullptr && button->IsActiveAndEnabled() && !button->IsBeingDestroyed()) {
        return button;
      }
    }
    if (canvas != nullptr && &object == &canvas->GetGameObject()) break;
  }
  return nullptr;
}

}  // namespace engine
