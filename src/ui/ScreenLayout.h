#pragma once
// Small builders for the start, reward and failed screens, in canvas units (1080 x 1920 upright).
// Art is coloured rectangles and discs (stacks of rows) until sprites are drawn.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "ui/InGameWidgets.h"

namespace game_ui::layout {

// A rect below parent with the given anchors (min = max), pivot, position and size.
engine::RectLayout& AddRect(engine::Transform& parent, const std::string& name, engine::Vec2 anchor,
                            engine::Vec2 pivot, engine::Vec2 position, engine::Vec2 size);
// A rect that fills its parent, and a label filling its parent: shared with the in-game screen.
using widgets::AddFill;
using widgets::AddLabel;
// The root of a screen: stretched over the whole canvas.
engine::GameObject& AddScreenRoot(engine::Transform& canvas, const std::string& name);
// A solid rectangle or disc centred `center` from the parent's centre. Shapes let fingers
// through, so decoration never steals a press from what lies below. A disc is a rect holding
// its parts; its own object has no image.
engine::RectLayout& AddShape(engine::Transform& parent, const std::string& name,
                             engine::Vec2 center, engine::Vec2 size, engine::Color color);
engine::RectLayout& AddDisc(engine::Transform& parent, const std::string& name, engine::Vec2 center,
                            float diameter, engine::Color color);
// A coin picture: a gold disc with a darker rim and mark, `diameter` across.
engine::RectLayout& AddCoinIcon(engine::Transform& parent, const std::string& name,
                                engine::Vec2 center, float diameter);
// A big pressable panel with a caption and a drop shadow, anchored at the bottom centre.
engine::Button& AddBigButton(engine::Transform& parent, const std::string& name,
                             const std::string& caption, float bottom, engine::Vec2 size,
                             engine::Color color);

}  // namespace game_ui::layout
