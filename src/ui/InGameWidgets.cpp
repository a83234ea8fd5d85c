/*
 * Builds the screen's art as child objects of a given transform: every other builder gets its rect
 * from AddRect, directly or through another builder, then adds an image, a label or further shapes
 * to it. A disc is six rectangles and a coin four stacked discs, which relies on later children
 * drawing over earlier ones.
 */
#include "ui/InGameWidgets.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "content/Palette.h"

namespace game_ui::widgets {

using engine::Vec2;

engine::RectLayout& AddRect(engine::Transform& parent, const std::string& name, Vec2 anchorMin,
                            Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
  engine::GameObject& object = parent.GetGameObject().GetWorld().CreateObject(name, &parent);
  auto& layout = object.AddComponent<engine::RectLayout>();
  layout.anchorMin = anchorMin;
  layout.anchorMax = anchorMax;
  layout.pivot = pivot;
  layout.anchoredPosition = position;
  layout.sizeDelta = size;
  return layout;
}

// The anchors span the parent and the size delta adds nothing, so the rect follows the parent's
// size.
engine::RectLayout& AddFill(engine::Transform& parent, const std::string& name) {
  return AddRect(parent, name, Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), Vec2(0.0f), Vec2(0.0f));
}

engine::Image& AddShape(engine::Transform& parent, const std::string& name, Vec2 center, Vec2 size,
                        engine::Color color, float degrees) {
  engine::RectLayout& rect =
      AddRect(parent, name, Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), center, size);
  if (degrees != 0.0f) {
    rect.GetTransform().SetLocalEulerAngles(engine::Vec3(0.0f, 0.0f, degrees));
  }
  auto& image = rect.GetGameObject().AddComponent<engine::Image>();
  image.color = color.ToVec4();
  image.catchesInput = false;
  return image;
}

engine::RectLayout& AddDisc(engine::Transform& parent, const std::string& name, Vec2 center,
                            float diameter, engine::Color color) {
  // A regular octagon: a horizontal and a vertical bar, with a diamond filling each corner
  // between them. Images draw as rectangles only (a radial fill sweeps the square).
  engine::RectLayout& disc =
      AddRect(parent, name, Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), center, Vec2(diameter));
  engine::Transform& t = disc.GetTransform();
  const float side = diameter * 0.41421356f;  // diameter / (1 + sqrt 2)
  AddShape(t, "Across", Vec2(0.0f), Vec2(diameter, side), color);
  AddShape(t, "Down", Vec2(0.0f), Vec2(side, diameter), color);
  // At diameter 100 the side is 41.4 and c is 20.7. A turned square reaches 29.3 from its centre,
  // so its outer tips land at 50, level with the bars' ends, and the edge between them closes the
  // octagon.
  const float c = side * 0.5f;
  for (Vec2 corner : {Vec2(c, c), Vec2(-c, c), Vec2(-c, -c), Vec2(c, -c)}) {
    AddShape(t, "Corner", corner, Vec2(side), color, 45.0f);
  }
  return disc;
}

engine::Text& AddLabel(engine::Transform& parent, const std::string& name, std::string text,
                       float fontSize, engine::Color color, engine::TextAlignment alignment) {
  // The label covers its parent's whole rect, so to move the text, place the parent.
  engine::RectLayout& rect = AddFill(parent, name);
  auto& label = rect.GetGameObject().AddComponent<engine::Text>();
  label.text = std::move(text);
  label.SetFontSize(fontSize);
  label.color = color.ToVec4();
  label.alignment = alignment;
  return label;
}

engine::RectLayout& AddCoin(engine::Transform& parent, const std::string& name, Vec2 center,
                            float diameter) {
  engine::RectLayout& coin =
      AddRect(parent, name, Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), center, Vec2(diameter));
  engine::Transform& t = coin.GetTransform();
  // Each disc hides the middle of the one before. At diameter 100 that leaves a shaded rim 8 wide,
  // a gold band 14 wide, a shaded ring 6 wide and a gold centre 44 across.
  AddDisc(t, "Rim", Vec2(0.0f), diameter, content::palette::kCoinShade);
  AddDisc(t, "Face", Vec2(0.0f), diameter * 0.84f, content::palette::kCoinGold);
  AddDisc(t, "Ring", Vec2(0.0f), diameter * 0.56f, content::palette::kCoinShade);
  AddDisc(t, "Centre", Vec2(0.0f), diameter * 0.44f, content::palette::kCoinGold);
  return coin;
}

}  // namespace game_ui::widgets
