#pragma once
// Turns the real time between display frames into a whole number of fixed world steps. The
// remainder carries to the next frame, so over time the world runs at exactly 1/step Hz
// whatever the display rate. A long frame (a stall, a dragged window) is clamped twice: the
// time taken in is cut to MaxFrameSeconds, and at most MaxSteps steps run, the rest of the
// debt being dropped, so one slow frame never makes the next one slower.
#include <cstdint>

namespace platform {

struct FixedStepSettings {
  double step = 1.0 / 60.0;
  int maxSteps = 5;
  double maxFrameSeconds = 0.25;
};

class FixedStepClock {
 public:
  FixedStepClock() = default;
  // Settings that are not positive (or not numbers) are replaced by the defaults, with an
  // error line.
  explicit FixedStepClock(FixedStepSettings settings);

  // The steps to run for a display frame that took `realSeconds`; negative or non-finite time
  // counts as 0.
  int Advance(double realSeconds);
  // Forgets the carried remainder: after a pause, the first frame starts fresh.
  void Reset() { accumulator = 0.0; }

  double Accumulated() const { return accumulator; }
  const FixedStepSettings& Settings() const { return settings; }

 private:
  FixedStepSettings settings;
  double accumulator = 0.0;
};

}  // namespace platform
