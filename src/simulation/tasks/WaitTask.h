#pragma once
// Waits a number of seconds (scaled by speed), or, untimed, until someone calls Finish().
#include "simulation/tasks/Task.h"

namespace simulation {

class WaitTask : public Task {
 public:
  // Untimed: lasts until Finish() is called from outside.
  WaitTask() = default;
  explicit WaitTask(float duration) : hasDuration(true), duration(duration) {}

  void Execute(float speed) override;

  bool HasDuration() const { return hasDuration; }
  // Seconds still to wait (timed only).
  float Remaining() const { return duration; }

 private:
  bool hasDuration = false;
  float duration = 0.0f;
};

}  // namespace simulation
