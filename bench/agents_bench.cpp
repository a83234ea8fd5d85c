// 10,000 agents walking with task lists (walk, timed wait, walk, timed wait, repeat), stepped by
// World::Step, each beside a flat-array baseline doing the same walking and turning math
// (Moveable's thresholds, look rotation and slerp) in the same program. The figure that
// matters is ns per agent-frame and its ratio to the baseline's.
//
//   Grid     fixed legs of 5 units at 3 units/s, turning at 360 degrees/s; every agent keeps
//            in step with every other.
//   Walkers  random legs: both ends uniform in +-20 on the ground, drawn afresh each lap,
//            speed 1 to 1.5 units/s per walker, the turn snapping toward the target.
#include <vector>

#include <benchmark/benchmark.h>

#include "FlatWalk.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "simulation/tasks/MoveTask.h"
#include "simulation/tasks/Moveable.h"
#include "simulation/tasks/TaskManager.h"
#include "simulation/tasks/WaitTask.h"

namespace {

using engine::Quat;
using engine::Vec3;

constexpr int kAgents = 10000;
constexpr float kWait = 0.5f;

constexpr float kGridSpeed = 3.0f;
constexpr float kGridTurn = 360.0f;
Vec3 GridA(int i) { return Vec3(static_cast<float>(i % 100), 0.0f, static_cast<float>(i / 100)); }
Vec3 GridB(int i) { return GridA(i) + Vec3(4.0f, 0.0f, 3.0f); }

constexpr float kWalkerRange = 20.0f;
constexpr float kWalkerTurn = 1e6f;  // more than any turn in one frame: a snap
Vec3 RandomEnd(engine::Random& random) {
  const float x = random.Range(-kWalkerRange, kWalkerRange);
  const float z = random.Range(-kWalkerRange, kWalkerRange);
  return Vec3(x, 0.0f, z);
}

// Ends at once and puts the loop back behind itself, so the list runs for ever: to B and back
// to A on the grid, to two fresh random ends for a walker.
class RepeatTask : public simulation::Task {
 public:
  RepeatTask(simulation::TaskManager* runner, simulation::Moveable* legs, int index, bool walker)
      : runner(runner), legs(legs), index(index), walker(walker) {}
  void Execute(float) override {
    Finish();
    AppendLoop(*runner, *legs, index, walker);
  }

  static void AppendLoop(simulation::TaskManager& runner, simulation::Moveable& legs, int index,
                         bool walker) {
    engine::Random& random = runner.GetWorld().GetRandom();
    const Vec3 first = walker ? RandomEnd(random) : GridB(index);
    const Vec3 second = walker ? RandomEnd(random) : GridA(index);
    runner.AddTask(std::make_unique<simulation::MoveTask>(&legs, first));
    runner.AddTask(std::make_unique<simulation::WaitTask>(kWait));
    runner.AddTask(std::make_unique<simulation::MoveTask>(&legs, second));
    runner.AddTask(std::make_unique<simulation::WaitTask>(kWait));
    runner.AddTask(std::make_unique<RepeatTask>(&runner, &legs, index, walker));
  }

 private:
  simulation::TaskManager* runner;  // same object as the task's list: gone together
  simulation::Moveable* legs;
  int index;
  bool walker;
};

void ReportPerAgentFrame(benchmark::State& state) {
  state.counters["ns_per_agent_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kAgents,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void RunWorld(benchmark::State& state, bool walker) {
  engine::World world(1);
  for (int i = 0; i < kAgents; ++i) {
    engine::GameObject& agent = world.CreateObject("Agent");
    auto& runner = agent.AddComponent<simulation::TaskManager>();
    auto& legs = agent.AddComponent<simulation::Moveable>();
    legs.moveSpeed = walker ? world.GetRandom().Range(1.0f, 1.5f) : kGridSpeed;
    legs.rotationSpeed = walker ? kWalkerTurn : kGridTurn;
    legs.taskManager = &runner;
    agent.GetTransform().SetPosition(walker ? RandomEnd(world.GetRandom()) : GridA(i));
    RepeatTask::AppendLoop(runner, legs, i, walker);
  }
  world.Step();  // Start everything outside the timed loop
  for (auto _ : state) world.Step();
  ReportPerAgentFrame(state);
}

// The same walk as plain data: a phase per agent (0 walk to B, 1 wait, 2 walk to A, 3 wait).
struct FlatAgent {
  Vec3 position{0.0f};
  Quat rotation = engine::IdentityQuat();
  Vec3 a{0.0f};
  Vec3 b{0.0f};
  float speed = kGridSpeed;
  float wait = 0.0f;
  int phase = 0;
  Vec3 facingDirection{0.0f};
  Quat facing = engine::IdentityQuat();
};

void RunFlat(benchmark::State& state, bool walker) {
  engine::Random random(1);
  std::vector<FlatAgent> agents(kAgents);
  for (int i = 0; i < kAgents; ++i) {
    FlatAgent& agent = agents[static_cast<size_t>(i)];
    if (walker) {
      agent.speed = random.Range(1.0f, 1.5f);
      agent.position = RandomEnd(random);
      agent.b = RandomEnd(random);
      agent.a = RandomEnd(random);
    } else {
      agent.position = agent.a = GridA(i);
      agent.b = GridB(i);
    }
  }
  const float turn = walker ? kWalkerTurn : kGridTurn;
  const float deltaTime = engine::kFixedStep;
  for (auto _ : state) {
    for (FlatAgent& agent : agents) {
      switch (agent.phase) {
        case 0:
        case 2:
          if (bench::FlatWalk(agent, agent.phase == 0 ? agent.b : agent.a, agent.speed, turn,
                              deltaTime)) {
            agent.wait = kWait;
            ++agent.phase;
          }
          break;
        default:
          agent.wait -= deltaTime;
          if (agent.wait <= 0.0f) {
            agent.phase = (agent.phase + 1) % 4;
            if (walker && agent.phase == 0) {
              agent.b = RandomEnd(random);
              agent.a = RandomEnd(random);
            }
          }
          break;
      }
    }
    benchmark::DoNotOptimize(agents.data());
    benchmark::ClobberMemory();
  }
  ReportPerAgentFrame(state);
}

void BM_AgentsWorldStep(benchmark::State& state) { RunWorld(state, false); }
void BM_AgentsFlatBaseline(benchmark::State& state) { RunFlat(state, false); }
void BM_WalkersWorldStep(benchmark::State& state) { RunWorld(state, true); }
void BM_WalkersFlatBaseline(benchmark::State& state) { RunFlat(state, true); }

BENCHMARK(BM_AgentsWorldStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AgentsFlatBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkersWorldStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkersFlatBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
