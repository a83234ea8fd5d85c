// The restaurant as a whole. BM_RecordedLevel is the real game with and without its replay
// recording, for the recording's cost. BM_DefaultLevelRealTime runs the real game headless (start-up
// scene, shipped content, level 0) and reports how many game seconds it simulates per wall
// second; the figure to beat is 20,000x. BM_StressLevel is a level built here with 20 counters,
// 20 machines, 20 chefs and a street of about a thousand passers-by, and reports ns per agent
// per frame beside BM_StressBaseline, the same walking arithmetic over a flat array; the figure
// to beat is 15 ns per agent-frame.
//
// Log lines are counted and swallowed while a benchmark runs, so writing to the terminal is not
// part of the figures; the count is reported.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "FlatWalk.h"
#include "content/ContentLoader.h"
#include "content/GameContent.h"
#include "content/LevelDefinition.h"
#include "content/ProductLoader.h"
#include "content/TemplateLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "session/GameSession.h"
#include "session/ReplayRecorder.h"
#include "simulation/director/Coordinator.h"
#include "simulation/director/DirectedLevel.h"
#include "simulation/director/DirectorLinks.h"
#include "simulation/director/DirectorStats.h"
#include "simulation/stations/TemplateLibrary.h"
#include "simulation/tasks/Facing.h"

namespace {

using engine::Quat;
using engine::Vec3;

constexpr int kFramesPerSecond = 60;

// Swallows log lines for the life of the object and counts them.
class QuietLog {
 public:
  QuietLog()
      : shown(engine::SetLogSink(
            [this](const engine::LogLine&) { lines.fetch_add(1, std::memory_order_relaxed); })) {}
  ~QuietLog() { engine::SetLogSink(shown); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

  int64_t Lines() const { return lines.load(std::memory_order_relaxed); }

 private:
  std::atomic<int64_t> lines{0};
  engine::LogSink shown;
};

// An empty folder of its own under the system's temporary folder, removed with the object.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    static int made = 0;
    path = std::filesystem::temp_directory_path() /
           ("curbside-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& Path() const { return path; }

 private:
  std::filesystem::path path;
};

void StepFrames(engine::World& world, int frames) {
  for (int i = 0; i < frames; ++i) world.Step(engine::kFixedStep);
}

// --- the real game

constexpr int kWarmUpSeconds = 60;
constexpr int kIterationSeconds = 10;

// Level 0 of the shipped game on `dataFolder` (empty: progress in memory); none, with the
// benchmark skipped, when it cannot start.
std::unique_ptr<app::GameSession> LevelZero(benchmark::State& state,
                                            const std::filesystem::path& dataFolder) {
  app::SessionOptions options;
  options.seed = 1;
  options.dataFolder = dataFolder;
  options.level = 0;
  std::string error;
  auto session = app::GameSession::Create(options, &error);
  if (!session) state.SkipWithError(error.c_str());
  return session;
}

// Arg 1: a fresh data folder, so every payment rewrites gameStore.json (temp file, fsync,
// rename, fsync of the folder) and that cost is in the figure. Arg 0: no data folder, progress
// kept in memory only, for comparison.
void BM_DefaultLevelRealTime(benchmark::State& state) {
  const bool saved = state.range(0) != 0;
  QuietLog log;
  TemporaryFolder folder;
  auto session = LevelZero(state, saved ? folder.Path() : std::filesystem::path());
  if (!session) return;
  engine::World& world = session->World();
  StepFrames(world, kWarmUpSeconds * kFramesPerSecond);
  if (session->Director() == nullptr) {
    state.SkipWithError("level 0 did not start during the warm-up");
    return;
  }
  const int64_t warmUpLines = log.Lines();
  const auto& stats = world.GetSystem<simulation::DirectorStats>();
  const int64_t servedBefore = stats.ordersServed;
  for (auto _ : state) StepFrames(world, kIterationSeconds * kFramesPerSecond);

  const auto iterations = static_cast<double>(state.iterations());
  state.counters["game_s_per_s"] =
      benchmark::Counter(iterations * kIterationSeconds, benchmark::Counter::kIsRate);
  state.counters["ns_per_frame"] =
      benchmark::Counter(iterations * kIterationSeconds * kFramesPerSecond,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // A served order has just been paid for; with a data folder each payment is one save.
  state.counters["orders_per_iter"] =
      static_cast<double>(stats.ordersServed - servedBefore) / iterations;
  state.counters["log_lines"] = static_cast<double>(log.Lines() - warmUpLines);
}

// Arg 1: the same game recorded as a window session is (ReplayRecorder around every step, a tap
// a second through the input observer, purchases watched, a state hash every 60 steps, the
// file appended to); arg 0: not recorded. Both play on a data folder, so saving costs the same;
// the figure to beat is a recorded frame within 5% of an unrecorded one.
void BM_RecordedLevel(benchmark::State& state) {
  const bool recorded = state.range(0) != 0;
  QuietLog log;
  TemporaryFolder folder;
  auto session = LevelZero(state, folder.Path());
  if (!session) return;
  engine::World& world = session->World();
  std::unique_ptr<app::ReplayRecorder> recorder;
  if (recorded) {
    app::ReplayHeader header;
    header.version = "bench";
    // Arg 2: no checkpoints, to tell the hashing from the rest.
    if (state.range(0) == 2) header.checkpointEvery = uint64_t{1} << 62;
    app::ReplayRecorderOptions recording;
    recording.dataFolder = folder.Path();
    recorder = app::ReplayRecorder::Start(world, header, recording);
    if (!recorder) {
      state.SkipWithError("the recorder did not start");
      return;
    }
  }
  auto& input = world.GetSystem<engine::InputSystem>();
  auto step = [&] {
    if (world.GetTime().FrameCount() % kFramesPerSecond == 0) {
      input.QueueFingerDown(0, engine::Vec2(270.0f, 480.0f));
      input.QueueFingerUp(0, engine::Vec2(270.0f, 480.0f));
    }
    if (recorder) recorder->BeforeStep();
    world.Step(engine::kFixedStep);
    if (recorder) recorder->AfterStep();
  };
  for (int i = 0; i < kWarmUpSeconds * kFramesPerSecond; ++i) step();
  for (auto _ : state) {
    for (int i = 0; i < kIterationSeconds * kFramesPerSecond; ++i) step();
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["ns_per_frame"] =
      benchmark::Counter(iterations * kIterationSeconds * kFramesPerSecond,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["recording"] = recorder && recorder->Recording() ? 1.0 : 0.0;
}

// --- the stress level

constexpr int kStations = 20;
constexpr float kStationSpacing = 2.4f;
// One pedestrian a frame: a customer walks 1.4 to 2.1 units a second, so the 30-unit street
// holds about a thousand of them.
constexpr float kSpawnInterval = 0.001f;
// Few enough buyers that 20 chefs keep up and the boost's cap on unfinished buyers (2.5 per
// chef) never stops the street.
constexpr float kBuyProbability = 0.02f;
constexpr Vec3 kStreetStart{-15.0f, 0.0f, -9.0f};
constexpr Vec3 kStreetEnd{15.0f, 0.0f, -9.0f};
constexpr int kStressFrames = 60;

std::vector<content::UpgradeScriptableObject> Tiers(std::vector<std::pair<int32_t, float>> tiers) {
  std::vector<content::UpgradeScriptableObject> out;
  for (auto [price, value] : tiers) out.push_back(content::UpgradeScriptableObject{price, value});
  return out;
}

std::shared_ptr<const content::LevelDefinition> StressLevel() {
  auto level = std::make_shared<content::LevelDefinition>();
  level->name = "Stress Street";
  for (int i = 0; i < kStations; ++i) {
    const float x = (static_cast<float>(i) - (kStations - 1) * 0.5f) * kStationSpacing;
    level->counterPositions.emplace_back(x, 0.0f, -4.0f);
    level->machinePositions.emplace_back(x, 1.0f, 1.6f);
  }
  auto& c = level->coordinator;
  c.chefPrefab = "chef";
  c.customerPrefab = "customer";
  c.machinePrefab = "machine";
  c.counterPrefab = "counter";
  c.upgrades[content::UpgradeKind::Chef] = Tiers({{0, 1}, {60, 2}});
  c.upgrades[content::UpgradeKind::Machine] = Tiers({{0, 1}, {50, 2}});
  c.upgrades[content::UpgradeKind::Income] = Tiers({{0, 1.0f}, {40, 1.5f}});
  c.upgrades[content::UpgradeKind::Popularity] = Tiers({{30, 10}});
  c.pedestrianSpawnPosition = kStreetStart;
  c.pedestrianDestroyPosition = kStreetEnd;
  c.minPedestrianSpawnInterval = kSpawnInterval;
  c.customerSpawnProbability = kBuyProbability;
  return level;
}

std::shared_ptr<const simulation::TemplateLibrary> ShippedTemplates() {
  content::GameContent content;
  const auto folder = content::DefaultContentFolder();
  content.products = content::LoadProducts(folder).products;
  content.templates = content::LoadTemplates(folder).templates;
  return std::make_shared<const simulation::TemplateLibrary>(content);
}

size_t AgentCount(const simulation::Coordinator& director) {
  return director.Chefs().size() + director.Customers().size();
}

// Steps 5-second windows until the mean agent count of one window is within 2% of the last.
void WarmUpUntilSteady(engine::World& world, const simulation::Coordinator& director) {
  constexpr int kWindow = 5 * kFramesPerSecond;
  constexpr int kMaxWindows = 60;
  double last = -1.0;
  for (int window = 0; window < kMaxWindows; ++window) {
    double sum = 0.0;
    for (int frame = 0; frame < kWindow; ++frame) {
      world.Step(engine::kFixedStep);
      sum += static_cast<double>(AgentCount(director));
    }
    const double mean = sum / kWindow;
    if (last > 0.0 && std::abs(mean - last) <= 0.02 * mean) return;
    last = mean;
  }
}

void BM_StressLevel(benchmark::State& state) {
  QuietLog log;
  auto templates = ShippedTemplates();
  engine::World world(1);
  auto& links = world.GetSystem<simulation::DirectorLinks>();
  links.Memory().chefLevel = kStations;
  links.Memory().machineLevel = kStations;
  engine::GameObject* root =
      world.Instantiate(simulation::MakeDirectedLevelPrefab(StressLevel(), templates), Vec3(0.0f),
                        engine::IdentityQuat());
  auto* director = root != nullptr ? root->GetComponent<simulation::Coordinator>() : nullptr;
  if (director == nullptr) {
    state.SkipWithError("the stress level has no director");
    return;
  }
  world.Step(engine::kFixedStep);  // the director's set-up
  director->StartRoutine(director->BoostPopularity(1e9f));
  WarmUpUntilSteady(world, *director);
  const int64_t warmUpLines = log.Lines();

  double agentFrames = 0.0;
  for (auto _ : state) {
    for (int frame = 0; frame < kStressFrames; ++frame) {
      world.Step(engine::kFixedStep);
      agentFrames += static_cast<double>(AgentCount(*director));
    }
  }
  const double frames = static_cast<double>(state.iterations()) * kStressFrames;
  state.counters["agents"] = agentFrames / frames;
  state.counters["chefs"] = static_cast<double>(director->Chefs().size());
  state.counters["ns_per_agent_frame"] =
      benchmark::Counter(agentFrames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["log_lines"] = static_cast<double>(log.Lines() - warmUpLines);
}

// --- the flat baseline: passers-by walking the same street as plain data

constexpr int kBaselineAgents = 1000;
constexpr float kCustomerSpeed = 1.4f;
constexpr float kSpeedVariance = 1.5f;
constexpr float kCustomerTurnSpeed = 540.0f;

struct FlatWalker {
  Vec3 position{0.0f};
  Quat rotation = engine::IdentityQuat();
  float speed = kCustomerSpeed;
  Vec3 facingDirection{0.0f};
  Quat facing = engine::IdentityQuat();
};

// The shared baseline walk at this agent's speeds.
bool FlatWalk(FlatWalker& agent, Vec3 target, float deltaTime) {
  return bench::FlatWalk(agent, target, agent.speed, kCustomerTurnSpeed, deltaTime);
}

void BM_StressBaseline(benchmark::State& state) {
  std::vector<FlatWalker> agents(kBaselineAgents);
  // Spread along the street with the customers' spread of speeds, so arrivals are steady.
  for (int i = 0; i < kBaselineAgents; ++i) {
    const float t = static_cast<float>(i) / kBaselineAgents;
    agents[i].position = kStreetStart + (kStreetEnd - kStreetStart) * t;
    agents[i].speed = kCustomerSpeed * (1.0f + (kSpeedVariance - 1.0f) * std::fmod(t * 7.0f, 1.0f));
  }
  const float deltaTime = engine::kFixedStep;
  for (auto _ : state) {
    for (int frame = 0; frame < kStressFrames; ++frame) {
      for (FlatWalker& agent : agents) {
        if (FlatWalk(agent, kStreetEnd, deltaTime)) agent.position = kStreetStart;
      }
      benchmark::DoNotOptimize(agents.data());
      benchmark::ClobberMemory();
    }
  }
  state.counters["agents"] = kBaselineAgents;
  state.counters["ns_per_agent_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kStressFrames * kBaselineAgents,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Wall time, so the waits for fsync count in the real-time factor.
BENCHMARK(BM_DefaultLevelRealTime)
    ->ArgName("saved")
    ->Arg(1)
    ->Arg(0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
// Wall time, so the appends count.
BENCHMARK(BM_RecordedLevel)
    ->ArgName("recorded")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StressLevel)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StressBaseline)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
