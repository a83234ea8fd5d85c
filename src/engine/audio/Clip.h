#pragma once
// A sound as data: float PCM at the one rate the whole game mixes at, mono (effects) or
// interleaved stereo (music mixed with its own panning). Clips are shared and immutable, so a
// voice can keep playing one whatever becomes of its maker.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine::audio {

inline constexpr int kSampleRate = 44100;

struct Clip {
  std::vector<float> samples;  // -1..1, kSampleRate frames per second
  int channels = 1;            // 1, or 2 with left and right interleaved

  size_t Frames() const { return channels == 2 ? samples.size() / 2 : samples.size(); }
  double Seconds() const { return static_cast<double>(Frames()) / kSampleRate; }
};

using ClipPtr = std::shared_ptr<const Clip>;

inline ClipPtr MakeClip(std::vector<float> samples) {
  return std::make_shared<const Clip>(Clip{std::move(samples), 1});
}

// Left and right interleaved; an odd last sample is dropped.
inline ClipPtr MakeStereoClip(std::vector<float> interleaved) {
  interleaved.resize(interleaved.size() & ~size_t{1});
  return std::make_shared<const Clip>(Clip{std::move(interleaved), 2});
}

}  // namespace engine::audio
