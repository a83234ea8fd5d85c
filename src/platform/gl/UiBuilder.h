#pragma once
// Turns the world's canvases into a UiMesh: for each element in draw order, its Shadow copy,
// then its Image (solid colour; sprite images are drawn as their colour until the renderer
// loads images), then its Text. Element rects come from the layout in Display pixels and are
// scaled to the drawable, so high-DPI screens get sharp text rather than stretched text.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "platform/gl/FontAtlas.h"
#include "platform/gl/UiMesh.h"

namespace engine {
class World;
}

namespace platform::gl {

void BuildUiMesh(engine::World& world, const FontAtlas& font, engine::Vec2 drawableSize,
                 UiMesh& out);

// Lays a label out in a rect (drawable pixels) and appends its glyph quads.
void AddText(UiMesh& mesh, const FontAtlas& font, const std::string& text, float pixelSize,
             engine::TextAlignment alignment, const engine::UiRect& rect, engine::Vec4 color);

}  // namespace platform::gl
