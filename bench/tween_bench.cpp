// 5,000 endless scale tweens on 5,000 objects, advanced once per iteration, beside a baseline
// doing the same per-tween arithmetic (loop progress, ease, mix) over a flat array. The figure
// that matters is the ratio of the ns_per_tween numbers from one run.
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/scene/World.h"
#include "engine/tween/TweenProgress.h"
#include "engine/tween/TweenSystem.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Vec3;

constexpr Ease kEase = Ease::InOutSine;

float DurationFor(int i) { return 0.5f + static_cast<float>(i % 7) * 0.25f; }

void SetCounters(benchmark::State& state, int count) {
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["ns_per_tween"] =
      benchmark::Counter(static_cast<double>(state.iterations() * count),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void AddTweens(engine::World& world, int count) {
  auto& tweens = world.GetSystem<engine::TweenSystem>();
  for (int i = 0; i < count; ++i) {
    engine::Transform& t = world.CreateObject("Pulse").GetTransform();
    tweens.ScaleTo(t, Vec3(1.2f), DurationFor(i)).SetEase(kEase).SetLoops(-1, LoopType::Yoyo);
  }
}

// The tween pass alone, as the frame's Animate step runs it.
void BM_TweenAnimate(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::World world(1);
  AddTweens(world, count);
  world.Step();  // every tween started, outside the timed loop
  auto& tweens = world.GetSystem<engine::TweenSystem>();
  for (auto _ : state) tweens.Animate(world);
  SetCounters(state, count);
}

// A whole frame of a world whose only work is the tweens.
void BM_WorldStepWithTweens(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::World world(1);
  AddTweens(world, count);
  world.Step();
  for (auto _ : state) world.Step();
  SetCounters(state, count);
}

struct FlatTween {
  Vec3 from{1.0f};
  Vec3 to{1.2f};
  double elapsed = 0.0;
  float duration = 1.0f;
};

void BM_FlatArrayBaseline(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<FlatTween> flat(static_cast<size_t>(count));
  std::vector<Vec3> scales(static_cast<size_t>(count), Vec3(1.0f));
  for (int i = 0; i < count; ++i) flat[static_cast<size_t>(i)].duration = DurationFor(i);
  const double delta = engine::kFixedStep;
  for (auto _ : state) {
    for (size_t i = 0; i < flat.size(); ++i) {
      FlatTween& t = flat[i];
      t.elapsed += delta;
      const engine::TweenProgress p = engine::ProgressAt(t.elapsed, t.duration, -1, LoopType::Yoyo);
      const float eased = engine::Evaluate(kEase, p.position);
      scales[i] = t.from + (t.to - t.from) * eased;
      const double period = 2.0 * t.duration;
      if (t.elapsed >= period) t.elapsed -= std::floor(t.elapsed / period) * period;
    }
    benchmark::DoNotOptimize(scales.data());
    benchmark::ClobberMemory();
  }
  SetCounters(state, count);
}

}  // namespace

BENCHMARK(BM_FlatArrayBaseline)->Arg(5000);
BENCHMARK(BM_TweenAnimate)->Arg(5000);
BENCHMARK(BM_WorldStepWithTweens)->Arg(5000);
BENCHMARK_MAIN();
