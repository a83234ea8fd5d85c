// 10,000 agents walking between two points with task lists (walk, timed wait, walk, timed
// wait, repeat), stepped by World::Step, beside a flat-array baseline doing the same walking
// and turning math (Moveable's thresholds, look rotation and slerp) in the same program. The
// figure that matters is ns per agent-frame and its ratio to the baseline's.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "FlatWalk.h"
#include "engine/scene/World.h"
#include "simulation/tasks/Facing.h"
#include "simulation/tasks/MoveTask.h"
#include "simulation/tasks/Moveable.h"
#include "simulation/tasks/TaskManager.h"
#include "simulation/tasks/WaitTask.h"

namespace {

using engine::Quat;
using engine::Vec3;

constexpr int kAgents = 10000;
constexpr float kMoveSpeed = 3.0f;
constexpr float kRotationSpeed = 360.0f;
constexpr float kWait = 0.5f;

Vec3 EndA(int i) { return Vec3(static_cast<float>(i % 100), 0.0f, static_cast<float>(i / 100)); }
Vec3 EndB(int i) { return EndA(i) + Vec3(4.0f, 0.0f, 3.0f); }

// Ends at once and puts the loop back behind itself, so the list runs for ever.
class RepeatTask : public simulation::Task {
 public:
  RepeatTask(simulation::TaskManager* runner, simulation::Moveable* legs, int index)
      : runner(runner), legs(legs), index(index) {}
  bool Finished() const override { return finished; }
  void Execute(float) override {
    Finish();
    AppendLoop(*runner, *legs, index);
  }
  void Finish() override { finished = true; }

  static void AppendLoop(simulation::TaskManager& runner, simulation::Moveable& legs, int index) {
    std::vector<simulation::TaskPtr> loop;
    loop.push_back(std::make_unique<simulation::MoveTask>(&legs, EndB(index)));
    loop.push_back(std::make_unique<simulation::WaitTask>(kWait));
    loop.push_back(std::make_unique<simulation::MoveTask>(&legs, EndA(index)));
    loop.push_back(std::make_unique<simulation::WaitTask>(kWait));
    loop.push_back(std::make_unique<RepeatTask>(&runner, &legs, index));
    runner.AddTasks(std::move(loop));
  }

 private:
  simulation::TaskManager* runner;  // same object as the task's list: gone together
  simulation::Moveable* legs;
  int index;
  bool finished = false;
};

void BM_AgentsWorldStep(benchmark::State& state) {
  engine::World world(1);
  for (int i = 0; i < kAgents; ++i) {
    engine::GameObject& agent = world.CreateObject("Agent");
    agent.GetTransform().SetPosition(EndA(i));
    auto& runner = agent.AddComponent<simulation::TaskManager>();
    auto& legs = agent.AddComponent<simulation::Moveable>();
    legs.moveSpeed = kMoveSpeed;
    legs.rotationSpeed = kRotationSpeed;
    legs.taskManager = &runner;
    RepeatTask::AppendLoop(runner, legs, i);
  }
  world.Step();  // Start everything outside the timed loop
  for (auto _ : state) world.Step();
  state.counters["ns_per_agent_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kAgents,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The same walk as plain data: a phase per agent (0 walk to B, 1 wait, 2 walk to A, 3 wait).
struct FlatAgent {
  Vec3 position{0.0f};
  Quat rotation = engine::IdentityQuat();
  Vec3 a{0.0f};
  Vec3 b{0.0f};
  float wait = 0.0f;
  int phase = 0;
  Vec3 facingDirection{0.0f};
  Quat facing = engine::IdentityQuat();
};

// The shared baseline walk at this agent's speeds.
bool FlatWalk(FlatAgent& agent, Vec3 target, float deltaTime) {
  return bench::FlatWalk(agent, target, kMoveSpeed, kRotationSpeed, deltaTime);
}

void BM_AgentsFlatBaseline(benchmark::State& state) {
  std::vector<FlatAgent> agents(kAgents);
  for (int i = 0; i < kAgents; ++i) {
    agents[i].position = agents[i].a = EndA(i);
    agents[i].b = EndB(i);
  }
  const float deltaTime = engine::kFixedStep;
  for (auto _ : state) {
    for (FlatAgent& agent : agents) {
      switch (agent.phase) {
        case 0:
        case 2:
          if (FlatWalk(agent, agent.phase == 0 ? agent.b : agent.a, deltaTime)) {
            agent.wait = kWait;
            ++agent.phase;
          }
          break;
        default:
          agent.wait -= deltaTime;
          if (agent.wait <= 0.0f) agent.phase = (agent.phase + 1) % 4;
          break;
      }
    }
    benchmark::DoNotOptimize(agents.data());
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_agent_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kAgents,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_AgentsWorldStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AgentsFlatBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
