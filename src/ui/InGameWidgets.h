#pragma once
// Small builders for the in-game screen's widgets, in canvas units. Art is made of coloured
// rectangles and discs (radially filled images), since sprites are not drawn yet.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

namespace game_ui::widgets {

// A rect with the given anchors, pivot, position and size delta below parent.
engine::RectLayout& AddRect(engine::Transform& parent, const std::string& name,
                            engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 pivot,
                            engine::Vec2 position, engine::Vec2 size);
// A rect that fills its parent.
engine::RectLayout& AddFill(engine::Transform& parent, const std::string& name);
// A solid shape centred at `center` from the parent's centre, turned by `degrees`
// (anticlockwise); shapes let fingers through, so they never hide what lies below.
engine::Image& AddShape(engine::Transform& parent, const std::string& name, engine::Vec2 center,
                        engine::Vec2 size, engine::Color color, float degrees = 0.0f);
// A round shape (an octagon of plain shapes) of the given diameter.
engine::RectLayout& AddDisc(engine::Transform& parent, const std::string& name, engine::Vec2 center,
                            float diameter, engine::Color color);
// A label filling its parent.
engine::Text& AddLabel(engine::Transform& parent, const std::string& name, std::string text,
                       float fontSize, engine::Color color,
                       engine::TextAlignment alignment = engine::TextAlignment::Center);
// A coin: a gold disc with a darker rim ring inside, centred in a `diameter` square.
engine::RectLayout& AddCoin(engine::Transform& parent, const std::string& name, engine::Vec2 center,
                            float diameter);

}  // namespace game_ui::widgets
