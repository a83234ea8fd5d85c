// The music's cost: writing one section (5 s of stereo) with MusicComposer, beside the baseline
// of the mixer rendering the same 5 s from a clip already made, as the game plays every
// frame. The ratio of the two times says what writing the music as it plays adds to playing
// it. The game spreads a section's writing over its frames, a note each (BM_WorkOneNote):
// that is the most any one frame pays.
#include <vector>

#include <benchmark/benchmark.h>

#include "audio/MusicComposer.h"
#include "engine/audio/Mixer.h"

namespace {

void BM_ComposeSection(benchmark::State& state) {
  game_audio::MusicComposer composer;
  for (auto _ : state) {
    benchmark::DoNotOptimize(composer.Next());
  }
  state.counters["audio_seconds_per_second"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(game_audio::MusicComposer::SectionFrames()) /
          engine::audio::kSampleRate,
      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ComposeSection)->Unit(benchmark::kMillisecond);

void BM_WorkOneNote(benchmark::State& state) {
  game_audio::MusicComposer composer;
  for (auto _ : state) {
    if (!composer.Work(1)) {
      state.PauseTiming();
      benchmark::DoNotOptimize(composer.Next());
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_WorkOneNote)->Unit(benchmark::kMillisecond);

// Baseline: 5 s of an already made section mixed in the game's 1/60 s frames.
void BM_MixSection(benchmark::State& state) {
  game_audio::MusicComposer composer;
  const engine::audio::ClipPtr section = composer.Next();
  engine::audio::Mixer mixer;
  mixer.Play(section, {.channel = engine::audio::Channel::Music, .loop = true});
  std::vector<float> frame(2 * engine::audio::kSampleRate / 60);
  const size_t frames = game_audio::MusicComposer::SectionFrames() / (frame.size() / 2);
  for (auto _ : state) {
    for (size_t i = 0; i < frames; ++i) mixer.Render(frame, 2);
    benchmark::DoNotOptimize(frame.data());
  }
}
BENCHMARK(BM_MixSection)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
