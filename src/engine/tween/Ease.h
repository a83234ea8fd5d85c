#pragma once
// Easing curves: pure functions from the elapsed fraction of a tween leg to the fraction of the
// way from its start value to its end value. Every curve gives exactly 0 at 0 and 1 at 1, so a
// finished tween lands on its end value bit for bit.
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/core/Trig.h"

namespace engine {

enum class Ease : uint8_t { Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad };

// The curve of a tween that sets none, jumps included: quick off the mark and slowing into the
// end, so a product settles into the hand instead of slamming into it.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The curve at t. t outside [0, 1] is clamped, and NaN counts as 0.
inline float Evaluate(Ease ease, float t) {
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  constexpr float kPi = std::numbers::pi_v<float>;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - Cos(t * kPi * 0.5f);
    case Ease::OutSine:
      return Sin(t * kPi * 0.5f);
    case Ease::InOutSine:
      return (1.0f - Cos(t * kPi)) * 0.5f;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InOutQuad: {
      if (t < 0.5f) return 2.0f * t * t;
      const float rest = 2.0f - 2.0f * t;
      return 1.0f - rest * rest * 0.5f;
    }
  }
  return t;
}

}  // namespace engine
