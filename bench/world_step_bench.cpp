// World::Step with N objects, each with one component whose Update moves it a step toward a
// target, beside a baseline doing the same arithmetic over a flat array. The figure that
// matters is the ratio of the two ns-per-object numbers from one run.
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/scene/World.h"

namespace {

using engine::Vec3;

constexpr float kSpeed = 2.0f;

Vec3 TargetFor(int i) {
  return Vec3(static_cast<float>(i % 100), 0.0f, static_cast<float>(i / 100));
}

class Mover : public engine::Component {
 public:
  explicit Mover(Vec3 target) : target(target) {}
  void Update() override {
    engine::Transform& t = GetTransform();
    const float step = kSpeed * GetWorld().GetTime().DeltaTime();
    t.SetLocalPosition(engine::MoveTowards(t.LocalPosition(), target, step));
    // Keep them walking: swap ends on arrival.
    if (t.LocalPosition() == target) target = -target;
  }

 private:
  Vec3 target;
};

void BM_WorldStep(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::World world(1);
  for (int i = 0; i < count; ++i) {
    world.CreateObject("Mover").AddComponent<Mover>(TargetFor(i) + Vec3(1000.0f));
  }
  world.Step();  // Start everything outside the timed loop
  for (auto _ : state) world.Step();
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["ns_per_object"] =
      benchmark::Counter(static_cast<double>(state.iterations() * count),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

struct FlatMover {
  Vec3 position{0.0f};
  Vec3 target{0.0f};
};

void BM_FlatArrayBaseline(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<FlatMover> movers(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    movers[static_cast<size_t>(i)].target = TargetFor(i) + Vec3(1000.0f);
  const float delta = engine::kFixedStep;
  for (auto _ : state) {
    for (FlatMover& m : movers) {
      m.position = engine::MoveTowards(m.position, m.target, kSpeed * delta);
      if (m.position == m.target) m.target = -m.target;
    }
    benchmark::DoNotOptimize(movers.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["ns_per_object"] =
      benchmark::Counter(static_cast<double>(state.iterations() * count),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_FlatArrayBaseline)->Arg(10000);
BENCHMARK(BM_WorldStep)->Arg(10000);
BENCHMARK_MAIN();
