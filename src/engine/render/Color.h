#pragma once
// A colour as authored: sRGB-encoded channels in [0, 1] with straight (not premultiplied)
// alpha, the values a colour picker shows. Lighting needs linear values, so the backend
// converts with ToLinear when it uploads; everything on the scene side stays in sRGB.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

  // 0xRRGGBB, the form colours are written in by hand and in content files.
  static constexpr Color FromHex(uint32_t rgb, float alpha = 1.0f) {
    return Color(static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f,
                 static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f,
                 static_cast<float>(rgb & 0xFFu) / 255.0f, alpha);
  }
  static constexpr Color White() { return Color(1.0f, 1.0f, 1.0f, 1.0f); }
  static constexpr Color Black() { return Color(0.0f, 0.0f, 0.0f, 1.0f); }
  static constexpr Color Clear() { return Color(0.0f, 0.0f, 0.0f, 0.0f); }

  constexpr Color WithAlpha(float alpha) const { return Color(r, g, b, alpha); }
  // The same colour with linear-light channels; alpha is not encoded and stays as it is.
  Color ToLinear() const;
  constexpr Vec4 ToVec4() const { return Vec4(r, g, b, a); }

  // Channel by channel: how a tint applies to a material colour.
  friend constexpr Color operator*(Color x, Color y) {
    return Color(x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a);
  }
  friend constexpr bool operator==(Color, Color) = default;
};

// From a to b; t is clamped to [0, 1] so a late particle never overshoots its end colour.
constexpr Color Lerp(Color a, Color b, float t) {
  const float k = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  return Color(a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k,
               a.a + (b.a - a.a) * k);
}

}  // namespace engine
