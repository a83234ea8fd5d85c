#pragma once
// Reading task lists in director scenarios.
#include <cstdlib>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include <cxxabi.h>
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "simulation/tasks/TaskManager.h"

namespace testing_support {

// The concrete task types of a list, head first, without the namespace ("MoveTask", ...).
inline std::vector<std::string> TaskNames(const simulation::TaskManager& runner) {
  std::vector<std::string> names;
  for (const simulation::TaskPtr& task : runner.TaskList()) {
    const simulation::Task& entry = *task;
    int status = 0;
    char* readable = abi::__cxa_demangle(typeid(entry).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable != nullptr ? readable : typeid(entry).name();
    std::free(readable);
    if (const size_t colon = name.rfind("::"); colon != std::string::npos) {
      name = name.substr(colon + 2);
    }
    names.push_back(name);
  }
  return names;
}

// Steps until `done` holds; false after `seconds` of game time without it.
inline bool StepUntil(engine::World& world, float step, const std::function<bool()>& done,
                      double seconds) {
  const int limit = static_cast<int>(seconds / step) + 1;
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    world.Step(step);
  }
  return done();
}

}  // namespace testing_support
