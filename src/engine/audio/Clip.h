#pragma once
// A sound as data: mono float PCM at the one rate the whole game mixes at. Clips are shared
// and immutable, so a voice can keep playing one whatever becomes of its maker.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine::audio {

inline constexpr int kSampleRate = 44100;

struct Clip {
  std::vector<float> samples;  // -1..1, kSampleRate per second

  double Seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
};

using ClipPtr = std::shared_ptr<const Clip>;

inline ClipPtr MakeClip(std::vector<float> samples) {
  return std::make_shared<const Clip>(Clip{std::move(samples)});
}

}  // namespace engine::audio
