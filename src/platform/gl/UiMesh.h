#pragma once
// The UI of one frame as triangles in drawable pixels (origin bottom-left, y up), in draw
// order. Solid shapes and glyphs share one vertex format and one texture (the glyph atlas),
// so the whole UI, every canvas of it, is a single draw call. Kept between frames: Clear
// keeps the storage.
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"
#include "platform/gl/UiVertex.h"

namespace platform::gl {

struct UiMesh {
  std::vector<UiVertex> vertices;

  void Clear() { vertices.clear(); }
  size_t TriangleCount() const { return vertices.size() / 3; }

  // Shapes, turned by `radians` about `pivot` (the UI element's own rotation).
  void AddQuad(const engine::UiRect& rect, engine::Vec4 color);
  void AddTexturedQuad(const engine::UiRect& rect, engine::Vec2 uvMin, engine::Vec2 uvMax,
                       engine::Vec4 color);
  // A pie slice of `fill` of a full turn, starting at `startDegrees` (0 = right, 90 = up),
  // stretched over the rect the way a square's slice is stretched over it.
  void AddRadial(const engine::UiRect& rect, float fill, float startDegrees, bool clockwise,
                 engine::Vec4 color);

  // Set before adding an element's shapes; identity by default.
  void SetRotation(float radians, engine::Vec2 pivot);

 private:
  void Add(engine::Vec2 p, engine::Vec2 uv, engine::Vec4 color, float textured);
  float cosine = 1.0f;
  float sine = 0.0f;
  engine::Vec2 turnPivot{0.0f};
};

}  // namespace platform::gl
