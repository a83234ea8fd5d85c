#pragma once
// One agent as the templates make it: a runner and legs on one object, at the origin facing
// +z, stepped at 1/64 s so times and distances come out exact in binary.
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/World.h"
#include "simulation/tasks/Moveable.h"
#include "simulation/tasks/TaskManager.h"
#include "support/WorldFixture.h"

namespace testing_support {

class AgentFixture : public WorldFixture {
 protected:
  AgentFixture() {
    step = 1.0f / 64.0f;
    legs.taskManager = &runner;
  }

  // Gives the agent these tasks, keeping a pointer to the first of type T.
  template <class T, class... Args>
  T* Give(Args&&... args) {
    auto task = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = task.get();
    runner.AddTask(std::move(task));
    return raw;
  }

  engine::GameObject& agent = world.CreateObject("Agent");
  simulation::TaskManager& runner = agent.AddComponent<simulation::TaskManager>();
  simulation::Moveable& legs = agent.AddComponent<simulation::Moveable>();
};

}  // namespace testing_support
