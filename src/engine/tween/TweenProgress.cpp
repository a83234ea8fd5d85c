/*
 * Turns elapsed seconds into a place on a looping tween's timeline, with durations of zero or less
 * and used-up loops going straight to the resting position.
 */
#include "engine/tween/TweenProgress.h"

#include <algorithm>
#include <cmath>

namespace engine {

float FinalPosition(int loops, LoopType type) {
  return type == LoopType::Yoyo && loops > 0 && loops % 2 == 0 ? 0.0f : 1.0f;
}

TweenProgress ProgressAt(double elapsed, float duration, int loops, LoopType type) {
  if (duration <= 0.0f || (loops > 0 && elapsed >= static_cast<double>(duration) * loops)) {
    return TweenProgress{FinalPosition(loops, type), true};
  }
  const double length = duration;
  const double loop = std::floor(std::max(elapsed, 0.0) / length);
  const double within = std::clamp((elapsed - loop * length) / length, 0.0, 1.0);
  // Odd loops run back: at 2.5 s with duration 2, loop is 1 and within 0.25, so position is 0.75.
  const bool backward = type == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0;
  const double position = backward ? 1.0 - within : within;
  return TweenProgress{static_cast<float>(position), false};
}

}  // namespace engine
