#pragma once
// The mixer: voices playing clips on two channels (music, effects), each voice and channel with
// its own volume and fades, a cap on voices, and a safe limiter on the sum. It renders on
// request: whoever feeds a device (or a file) asks for N frames. Single-threaded and
// deterministic: the same calls give the same samples; it reads no clock and no shared random
// generator, and takes no locks, so it must be fed from the thread that cues it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/audio/Clip.h"

namespace engine::audio {

enum class Channel : uint8_t { Music, Effects };
inline constexpr size_t kChannelCount = 2;

// 0 is none; ids are never reused within one mixer.
using VoiceId = uint32_t;

struct PlayOptions {
  Channel channel = Channel::Effects;
  float volume = 1.0f;
  float pan = 0.0f;  // -1 left .. 1 right; stereo output only
  bool loop = false;
  float fadeIn = 0.0f;  // seconds
  // Asked for the clip to go on with when one ends, so a piece made of sections plays them
  // back to back without a gap at any frame; an empty clip (or none) ends the voice. Called
  // inside Render, on the thread that renders. Overrides `loop`.
  std::function<ClipPtr()> next = nullptr;
};

class Mixer {
 public:
  static constexpr size_t kDefaultMaxVoices = 16;
  // How long a voice given up at the cap takes to fall silent.
  static constexpr float kStealFadeSeconds = 0.004f;

  explicit Mixer(size_t maxVoices = kDefaultMaxVoices);

  // Starts a clip. At the cap the oldest effect voice gives its place (it fades out within a
  // few milliseconds); when every voice is music there is no room and nothing plays (0). An
  // empty clip plays nothing (0).
  VoiceId Play(ClipPtr clip, const PlayOptions& options = {});
  // Ends a voice, at once or after a fade to silence.
  void Stop(VoiceId voice, float fadeSeconds = 0.0f);
  void StopChannel(Channel channel, float fadeSeconds = 0.0f);
  bool IsPlaying(VoiceId voice) const;

  // Fades a channel's volume (0..1) to `volume` over `fadeSeconds`.
  void SetChannelVolume(Channel channel, float volume, float fadeSeconds = 0.0f);
  // Where the channel's volume is heading.
  float ChannelVolume(Channel channel) const;
  float MasterVolume() const { return master; }
  void SetMasterVolume(float volume);

  // Paused: Render gives silence and nothing advances, so play resumes where it stopped.
  void SetPaused(bool paused) { isPaused = paused; }
  bool IsPaused() const { return isPaused; }

  // Fills `out` with out.size() / outChannels frames, interleaved; outChannels is 1 or 2.
  // Every sample is within [-1, 1]: the sum passes a soft limiter.
  void Render(std::span<float> out, int outChannels);

  size_t VoiceCount() const { return voices.size(); }
  size_t MaxVoices() const { return maxVoices; }
  // Frames rendered (paused ones included) since the mixer was made.
  uint64_t FramesRendered() const { return framesRendered; }

  // The limiter's curve: the identity up to its knee, then a smooth bend that never reaches 1.
  static float Limit(float sample);

 private:
  // A value moving linearly to a target over a number of frames.
  struct Ramp {
    float value = 1.0f;
    float target = 1.0f;
    float step = 0.0f;
    uint32_t remaining = 0;

    void Set(float to, float seconds);
    float Next();
  };
  struct Voice {
    VoiceId id = 0;
    ClipPtr clip;
    size_t position = 0;
    Channel channel = Channel::Effects;
    float left = 1.0f;
    float right = 1.0f;
    bool loop = false;
    bool stopping = false;  // ends when its gain reaches 0
    bool ended = false;     // its clip is done and nothing follows
    std::function<ClipPtr()> next = nullptr;
    Ramp gain;
  };

  std::vector<Voice> voices;
  std::array<Ramp, kChannelCount> channels;
  std::array<std::vector<float>, kChannelCount> channelGains;  // per-render scratch
  std::vector<float> mix;                                      // per-render scratch
  size_t maxVoices;
  float master = 1.0f;
  VoiceId nextId = 1;
  uint64_t framesRendered = 0;
  bool isPaused = false;
};

}  // namespace engine::audio
