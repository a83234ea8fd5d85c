#pragma once
// A task for runner tests: counts its steps, notes them in a shared log, optionally runs an
// action during its step, and reports its own destruction.
#include <functional>
#include <string>
#include <vector>

#include "simulation/tasks/Task.h"

namespace testing_support {

class ProbeTask : public simulation::Task {
 public:
  explicit ProbeTask(std::vector<std::string>* log = nullptr, std::string tag = {},
                     bool finished = false)
      : log(log), tag(std::move(tag)) {
    if (finished) Finish();
  }
  ~ProbeTask() override {
    if (destroyed != nullptr) *destroyed = true;
  }

  void Execute(float speed) override {
    ++steps;
    lastSpeed = speed;
    if (log != nullptr) log->push_back(tag);
    if (action) action(*this);
    // Written after the action on purpose: if the action freed this task, ASan sees it here.
    stepsAfterAction = steps;
  }

  std::vector<std::string>* log;
  std::string tag;
  int steps = 0;
  int stepsAfterAction = 0;
  float lastSpeed = 0.0f;
  bool* destroyed = nullptr;
  std::function<void(ProbeTask&)> action;
};

}  // namespace testing_support
