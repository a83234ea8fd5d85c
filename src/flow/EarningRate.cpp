#include "flow/EarningRate.h"

#include <cmath>

#include "content/UpgradeKind.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "simulation/director/DirectorLinks.h"
#include "simulation/director/DirectorStats.h"
#include "truck/Truck.h"

namespace flow {
namespace {

// The simulation's expected waits ("All counters are full!") are no news to the player's log;
// its errors still are.
class ErrorsOnly {
 public:
  ErrorsOnly() : previous(engine::SetLogSink({})) {
    engine::SetLogSink([this](const engine::LogLine& line) {
      if (line.level == engine::LogLevel::Error) previous(line);
    });
  }
  ~ErrorsOnly() { engine::SetLogSink(previous); }
  ErrorsOnly(const ErrorsOnly&) = delete;
  ErrorsOnly& operator=(const ErrorsOnly&) = delete;

 private:
  engine::LogSink previous;  // never empty: the log hands back its console sink
};

void Steps(engine::World& world, double seconds) {
  const auto frames = static_cast<int64_t>(std::ceil(seconds / engine::kFixedStep));
  for (int64_t i = 0; i < frames; ++i) world.Step(engine::kFixedStep);
}

}  // namespace

double SimulateEarningRate(const engine::Prefab& level, const simulation::ProgressStore& levels,
                           const truck::TruckRecord& truck) {
  ErrorsOnly quiet;
  engine::World world(EarningRun::kSeed);
  simulation::MemoryProgressStore& progress =
      world.GetSystem<simulation::DirectorLinks>().Memory();
  for (content::UpgradeKind kind : content::kUpgradeKinds) {
    progress.SetLevel(kind, levels.GetLevel(kind));
  }
  // No hints in a run nobody watches.
  progress.tutorial1Finished = progress.tutorial2Finished = true;
  truck::TruckRecord segments = truck;
  segments.startCoinsGiven = true;  // a gift at entry, not earnings
  world.GetSystem<truck::TruckLinks>().Store().SetTruck(segments);
  engine::GameObject* root = world.Instantiate(level);
  if (root == nullptr) return 0.0;
  for (engine::Transform* child : root->GetTransform().Children()) {
    // The opening crowd comes once at entry; the rate is what the stall earns after.
    if (auto* growing = child->GetGameObject().GetComponent<truck::Truck>()) {
      growing->pedestrianCount = 0;
    }
  }
  const auto& stats = world.GetSystem<simulation::DirectorStats>();
  Steps(world, EarningRun::kWarmUpSeconds);
  const int64_t before = stats.coinsEarned;
  Steps(world, EarningRun::kMeasuredSeconds);
  return static_cast<double>(stats.coinsEarned - before) / EarningRun::kMeasuredSeconds;
}

}  // namespace flow
