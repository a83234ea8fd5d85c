#pragma once
// An axis-aligned rectangle in the UI plane: screen pixels or canvas units, origin at the
// bottom-left corner, y up.
#include "engine/core/Math.h"

namespace engine {

struct UiRect {
  Vec2 min{0.0f};
  Vec2 size{0.0f};

  Vec2 Max() const { return min + size; }
  Vec2 Center() const { return min + size * 0.5f; }
  // Edges count as inside, so a point on the border of the screen still hits a full-screen
  // element.
  bool Contains(Vec2 point) const {
    const Vec2 max = Max();
    return point.x >= min.x && point.y >= min.y && point.x <= max.x && point.y <= max.y;
  }
  // The rectangle spanned by two corners in any order.
  static UiRect FromCorners(Vec2 a, Vec2 b) {
    const Vec2 low = glm::min(a, b);
    return UiRect{low, glm::max(a, b) - low};
  }
  friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace engine
