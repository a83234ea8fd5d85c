#pragma once
// Works for a time while the agent's progress bar fills; the bar shows from the first step
// and hides when the task finishes.
#include "engine/scene/Ref.h"
#include "simulation/products/Progressable.h"
#include "simulation/tasks/Task.h"

namespace simulation {

class ProgressTask : public Task {
 public:
  ProgressTask(Progressable* progressable, float duration)
      : duration(duration), progressable(progressable), remainingDuration(duration) {}

  void Execute(float speed) override;
  // Also hides the bar.
  void Finish() override;

  bool HasStarted() const { return hasStarted; }
  float RemainingDuration() const { return remainingDuration; }

 private:
  ProgressBar* Bar() const;

  float duration;
  engine::Ref<Progressable> progressable;
  float remainingDuration;
  bool hasStarted = false;
};

}  // namespace simulation
