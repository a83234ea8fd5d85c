#include "simulation/tasks/ProgressTask.h"

#include <algorithm>

namespace simulation {

ProgressBar* ProgressTask::Bar() const {
  const Progressable* owner = progressable.Get();
  return owner != nullptr ? owner->progressBar.Get() : nullptr;
}

void ProgressTask::Execute(float speed) {
  ProgressBar* bar = Bar();
  if (!hasStarted) {
    if (bar != nullptr) bar->Show();
    hasStarted = true;
  }
  remainingDuration -= DeltaTime() * speed;
  // A zero duration is full at once rather than a division by zero.
  const float progress =
      duration > 0.0f ? std::clamp(1.0f - remainingDuration / duration, 0.0f, 1.0f) : 1.0f;
  if (bar != nullptr) bar->UpdateProgress(progress);
  if (progress >= 1.0f) Finish();
}

void ProgressTask::Finish() {
  if (ProgressBar* bar = Bar()) bar->Hide();
  Task::Finish();
}

}  // namespace simulation
