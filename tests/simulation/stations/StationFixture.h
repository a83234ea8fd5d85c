#pragma once
// Agents and lines built by hand for station tests: each agent has a runner, legs (1 unit/s,
// turning fast enough never to slow a walk), a line side, machine hands and a progress bar;
// a line is a Queue on its own object with spots at given world points. Stepped at 1/64 s so
// times and distances come out exact in binary.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "simulation/stations/MachineUser.h"
#include "simulation/products/ProductTaker.h"
#include "simulation/products/ProgressBar.h"
#include "simulation/products/Progressable.h"
#include "simulation/stations/Queue.h"
#include "simulation/stations/QueueUser.h"
#include "simulation/tasks/Moveable.h"
#include "simulation/tasks/TaskManager.h"
#include "support/WorldFixture.h"

namespace testing_support {

struct TestAgent {
  engine::GameObject* object = nullptr;
  simulation::TaskManager* runner = nullptr;
  simulation::Moveable* legs = nullptr;
  simulation::QueueUser* user = nullptr;
  simulation::MachineUser* hands = nullptr;
  simulation::ProductTaker* taker = nullptr;
  simulation::ProgressBar* bar = nullptr;

  engine::Vec3 Position() const { return object->GetTransform().Position(); }
  simulation::Task* Head() const { return runner->Head(); }
};

class StationFixture : public WorldFixture {
 protected:
  StationFixture() { step = 1.0f / 64.0f; }

  TestAgent MakeAgent(const std::string& name, engine::Vec3 position) {
    TestAgent agent;
    agent.object = &world.CreateObject(name);
    agent.object->GetTransform().SetPosition(position);
    agent.runner = &agent.object->AddComponent<simulation::TaskManager>();
    agent.legs = &agent.object->AddComponent<simulation::Moveable>();
    agent.legs->taskManager = agent.runner;
    agent.legs->rotationSpeed = 100000.0f;
    agent.user = &agent.object->AddComponent<simulation::QueueUser>();
    agent.user->taskManager = agent.runner;
    agent.user->moveable = agent.legs;
    agent.taker = &agent.object->AddComponent<simulation::ProductTaker>();
    auto& progressable = agent.object->AddComponent<simulation::Progressable>();
    agent.bar = &simulation::ProgressBar::Create(*agent.object, engine::Vec3(0.0f, 2.0f, 0.0f));
    progressable.progressBar = agent.bar;
    agent.hands = &agent.object->AddComponent<simulation::MachineUser>();
    agent.hands->taskManager = agent.runner;
    agent.hands->progressable = &progressable;
    agent.hands->productTaker = agent.taker;
    return agent;
  }

  // A line on `object` (made at `position` when null) with spots at the given world points.
  simulation::Queue& MakeLine(const std::vector<engine::Vec3>& spots,
                              engine::Vec3 position = engine::Vec3(0.0f),
                              engine::GameObject* object = nullptr) {
    if (object == nullptr) {
      object = &world.CreateObject("Line");
      object->GetTransform().SetPosition(position);
    }
    auto& queue = object->AddComponent<simulation::Queue>();
    for (size_t i = 0; i < spots.size(); ++i) {
      engine::GameObject& spot = world.CreateObject("Spot" + std::to_string(i));
      spot.GetTransform().SetPosition(spots[i]);
      queue.waitingPositions.emplace_back(&spot);
    }
    return queue;
  }

  template <class T, class... Args>
  T* Give(const TestAgent& agent, Args&&... args) {
    auto task = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = task.get();
    agent.runner->AddTask(std::move(task));
    return raw;
  }
};

}  // namespace testing_support
