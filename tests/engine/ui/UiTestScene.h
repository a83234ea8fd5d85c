#pragma once
// Small helpers for building canvases in UI tests.
#include <string>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"

namespace ui_test {

inline engine::Canvas& MakeCanvas(engine::World& world, const std::string& name = "canvas") {
  return world.CreateObject(name).AddComponent<engine::Canvas>();
}

// A RectLayout on a new object below parent; min and size are in the parent's canvas units,
// anchored at the parent's bottom-left corner with the pivot there too.
inline engine::RectLayout& MakeBox(engine::World& world, engine::GameObject& parent,
                                   const std::string& name, engine::Vec2 min, engine::Vec2 size) {
  engine::GameObject& object = world.CreateObject(name, &parent.GetTransform());
  auto& layout = object.AddComponent<engine::RectLayout>();
  layout.anchorMin = engine::Vec2(0.0f);
  layout.anchorMax = engine::Vec2(0.0f);
  layout.pivot = engine::Vec2(0.0f);
  layout.anchoredPosition = min;
  layout.sizeDelta = size;
  return layout;
}

// The same, with an Image that catches input.
inline engine::Image& MakePanel(engine::World& world, engine::GameObject& parent,
                                const std::string& name, engine::Vec2 min, engine::Vec2 size) {
  return MakeBox(world, parent, name, min, size).GetGameObject().AddComponent<engine::Image>();
}

}  // namespace ui_test
