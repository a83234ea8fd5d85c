#include "engine/render/Color.h"

#include <cmath>

namespace engine {
namespace {

// The sRGB transfer curve: a short linear toe, then a 2.4 power.
float SrgbToLinear(float c) {
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

Color Color::ToLinear() const {
  return Color(SrgbToLinear(r), SrgbToLinear(g), SrgbToLinear(b), a);
}

}  // namespace engine
