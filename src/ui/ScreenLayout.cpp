/*
 * Assembles small UI pieces as objects below a parent transform, in the parent's own world.
 * AddRect creates the object and its RectLayout; AddShape gives such a rect an image, AddDisc
 * stacks shapes, and AddCoinIcon lays a disc and a shape over another disc. Children added later
 * draw over earlier ones, so the order of calls inside a builder decides what covers what. Each
 * builder returns a reference, so a caller can adjust the piece or hang more children on it.
 */
#include "ui/ScreenLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "content/Palette.h"

namespace game_ui::layout {

using engine::Vec2;

engine::RectLayout& AddRect(engine::Transform& parent, const std::string& name, Vec2 anchor,
                            Vec2 pivot, Vec2 position, Vec2 size) {
  engine::GameObject& object = parent.GetGameObject().GetWorld().CreateObject(name, &parent);
  auto& rect = object.AddComponent<engine::RectLayout>();
  // With both anchors on one point the rect does not stretch, so sizeDelta is its full size. A
  // caller that moves one anchor afterwards turns sizeDelta into a difference from the stretched
  // size on that axis.
  rect.anchorMin = rect.anchorMax = anchor;
  rect.pivot = pivot;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return rect;
}

engine::GameObject& AddScreenRoot(engine::Transform& canvas, const std::string& name) {
  return AddFill(canvas, name).GetGameObject();
}

engine::RectLayout& AddShape(engine::Transform& parent, const std::string& name, Vec2 center,
                             Vec2 size, engine::Color color) {
  engine::RectLayout& rect = AddRect(parent, name, Vec2(0.5f), Vec2(0.5f), center, size);
  auto& image = rect.GetGameObject().AddComponent<engine::Image>();
  image.color = color.ToVec4();
  image.catchesInput = false;
  return rect;
}

engine::RectLayout& AddDisc(engine::Transform& parent, const std::string& name, Vec2 center,
                            float diameter, engine::Color color) {
  // Images draw only rectangles, so a disc is a stack of rows, each as wide as the circle at
  // its middle; about one row per ten units reads as round at phone sizes.
  engine::RectLayout& disc = AddRect(parent, name, Vec2(0.5f), Vec2(0.5f), center, Vec2(diameter));
  const float radius = diameter * 0.5f;
  // Diameter 76 gives 8 rows of 9.5 units. Small discs stay at 7 rows, and from about 205 units up
  // the count stays at 21, which bounds the objects created per disc.
  const int rows = std::clamp(static_cast<int>(std::lround(diameter / 10.0f)), 7, 21);
  const float height = diameter / static_cast<float>(rows);
  for (int i = 0; i < rows; ++i) {
    // The row's middle, measured from the disc's centre. For diameter 70 there are 7 rows of 10,
    // so y runs from -30 to 30, and the outermost rows are 2 * sqrt(35² - 30²), about 36 wide.
    const float y = -radius + (static_cast<float>(i) + 0.5f) * height;
    const float width = 2.0f * std::sqrt(std::max(radius * radius - y * y, 0.0f));
    // A hair taller than the step, so no seam shows between rows.
    AddShape(disc.GetTransform(), "Row", Vec2(0, y), Vec2(width, height * 1.05f), color);
  }
  return disc;
}

engine::RectLayout& AddCoinIcon(engine::Transform& parent, const std::string& name, Vec2 center,
                                float diameter) {
  engine::RectLayout& coin = AddDisc(parent, name, center, diameter, content::palette::kCoinShade);
  // Face and mark are children of the rim disc, so they move with it and draw over it, the mark
  // last. At diameter 76 the face is 60.8 across, leaving a rim of 7.6 all round.
  AddDisc(coin.GetTransform(), "Face", Vec2(0), diameter * 0.8f, content::palette::kCoinGold);
  AddShape(coin.GetTransform(), "Mark", Vec2(0), Vec2(diameter * 0.14f, diameter * 0.44f),
           content::palette::kCoinShade);
  return coin;
}

engine::Button& AddBigButton(engine::Transform& parent, const std::string& name,
                             const std::string& caption, float bottom, Vec2 size,
                             engine::Color color) {
  // The anchor is on the parent's bottom edge but the pivot is the button's middle, so half the
  // height is added to make `bottom` the gap below it: bottom 200 and height 160 put the centre at
  // 280.
  engine::RectLayout& rect =
      AddRect(parent, name, Vec2(0.5f, 0), Vec2(0.5f), Vec2(0, bottom + size.y * 0.5f), size);
  engine::GameObject& object = rect.GetGameObject();
  object.AddComponent<engine::Image>().color = color.ToVec4();
  auto& shadow = object.AddComponent<engine::Shadow>();
  shadow.color = content::palette::kUiShadow.ToVec4();
  shadow.offset = Vec2(6, -10);
  AddLabel(rect.GetTransform(), "Caption", caption, 72.0f, content::palette::kUiTextLight);
  return object.AddComponent<engine::Button>();
}

}  // namespace game_ui::layout
