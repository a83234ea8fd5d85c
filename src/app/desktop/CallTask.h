#pragma once
// A one-step task that runs a function: the demo's way of noting where a chef is in its round.
#include <functional>
#include <utility>

#include "simulation/tasks/Task.h"

namespace app {

class CallTask : public simulation::Task {
 public:
  explicit CallTask(std::function<void()> fn) : fn(std::move(fn)) {}

  void Execute(float /*speed*/) override {
    Finish();
    if (fn) fn();
  }

 private:
  std::function<void()> fn;
};

}  // namespace app
