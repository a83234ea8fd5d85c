#include "platform/FixedStepClock.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace platform {

FixedStepClock::FixedStepClock(FixedStepSettings value) {
  const FixedStepSettings defaults;
  auto positive = [](double x) { return std::isfinite(x) && x > 0.0; };
  if (!positive(value.step)) {
    engine::LogError("FixedStepClock: step must be positive; using 1/60 s");
    value.step = defaults.step;
  }
  if (value.maxSteps < 1) {
    engine::LogError("FixedStepClock: maxSteps must be at least 1; using 5");
    value.maxSteps = defaults.maxSteps;
  }
  if (!positive(value.maxFrameSeconds)) {
    engine::LogError("FixedStepClock: maxFrameSeconds must be positive; using 0.25 s");
    value.maxFrameSeconds = defaults.maxFrameSeconds;
  }
  settings = value;
}

int FixedStepClock::Advance(double realSeconds) {
  if (!std::isfinite(realSeconds) || realSeconds < 0.0) realSeconds = 0.0;
  accumulator += std::min(realSeconds, settings.maxFrameSeconds);
  // A hair of tolerance so 1/60 s of real time taken in as doubles still gives its step.
  const double tolerance = settings.step * 1e-6;
  int steps = static_cast<int>(std::floor((accumulator + tolerance) / settings.step));
  if (steps >= settings.maxSteps) {
    steps = settings.maxSteps;
    accumulator = 0.0;  // drop the debt rather than carry a backlog into the next frame
    return steps;
  }
  accumulator = std::max(0.0, accumulator - steps * settings.step);
  return steps;
}

}  // namespace platform
