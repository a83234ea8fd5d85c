#include "platform/gl/UiMesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform::gl {

using engine::Vec2;
using engine::Vec4;

void UiMesh::SetRotation(float radians, Vec2 pivot) {
  cosine = std::cos(radians);
  sine = std::sin(radians);
  turnPivot = pivot;
}

void UiMesh::Add(Vec2 p, Vec2 uv, Vec4 color, float textured) {
  if (sine != 0.0f || cosine != 1.0f) {
    const Vec2 d = p - turnPivot;
    p = turnPivot + Vec2(d.x * cosine - d.y * sine, d.x * sine + d.y * cosine);
  }
  vertices.push_back(UiVertex{p, uv, color, textured});
}

void UiMesh::AddQuad(const engine::UiRect& rect, Vec4 color) {
  const Vec2 lo = rect.min;
  const Vec2 hi = rect.Max();
  Add(lo, Vec2(0.0f), color, 0.0f);
  Add(Vec2(hi.x, lo.y), Vec2(0.0f), color, 0.0f);
  Add(hi, Vec2(0.0f), color, 0.0f);
  Add(lo, Vec2(0.0f), color, 0.0f);
  Add(hi, Vec2(0.0f), color, 0.0f);
  Add(Vec2(lo.x, hi.y), Vec2(0.0f), color, 0.0f);
}

void UiMesh::AddTexturedQuad(const engine::UiRect& rect, Vec2 uvMin, Vec2 uvMax, Vec4 color) {
  // uv rows run top-down in the atlas while y runs up on screen.
  const Vec2 lo = rect.min;
  const Vec2 hi = rect.Max();
  Add(lo, Vec2(uvMin.x, uvMax.y), color, 1.0f);
  Add(Vec2(hi.x, lo.y), uvMax, color, 1.0f);
  Add(hi, Vec2(uvMax.x, uvMin.y), color, 1.0f);
  Add(lo, Vec2(uvMin.x, uvMax.y), color, 1.0f);
  Add(hi, Vec2(uvMax.x, uvMin.y), color, 1.0f);
  Add(Vec2(lo.x, hi.y), uvMin, color, 1.0f);
}

void UiMesh::AddRadial(const engine::UiRect& rect, float fill, float startDegrees, bool clockwise,
                       Vec4 color) {
  if (!(fill > 0.0f)) return;
  if (fill >= 1.0f) {
    AddQuad(rect, color);
    return;
  }
  // Work in the square [-1, 1]^2: the edge point at an angle is the direction pushed out to
  // the square's border, and the border is straight between corners, so the slice is exact
  // with one vertex at each end and one at each corner it sweeps past.
  const Vec2 centre = rect.Center();
  const Vec2 half = rect.size * 0.5f;
  auto edge = [&](float degrees) {
    const float r = degrees * 3.14159265358979f / 180.0f;
    Vec2 d(std::cos(r), std::sin(r));
    d /= std::max(std::fabs(d.x), std::fabs(d.y));
    return centre + d * half;
  };
  const float sign = clockwise ? -1.0f : 1.0f;
  const float sweep = fill * 360.0f;
  // The start, at most five corners and the end.
  std::array<float, 7> angles{};
  size_t angleCount = 0;
  angles[angleCount++] = startDegrees;
  // Corners sit at 45 + 90k degrees; walk them in sweep order.
  const float startCorner = clockwise ? std::floor((startDegrees - 45.0f) / 90.0f) * 90.0f + 45.0f
                                      : std::ceil((startDegrees - 45.0f) / 90.0f) * 90.0f + 45.0f;
  for (int k = 0; k < 5; ++k) {
    const float corner = startCorner + sign * 90.0f * static_cast<float>(k);
    const float along = (corner - startDegrees) * sign;
    if (along > 0.0f && along < sweep) angles[angleCount++] = corner;
  }
  angles[angleCount++] = startDegrees + sign * sweep;
  for (size_t i = 0; i + 1 < angleCount; ++i) {
    Add(centre, Vec2(0.0f), color, 0.0f);
    Add(edge(angles[i]), Vec2(0.0f), color, 0.0f);
    Add(edge(angles[i + 1]), Vec2(0.0f), color, 0.0f);
  }
}

}  // namespace platform::gl
