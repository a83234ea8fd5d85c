/*
 * Sums the playing voices into a stereo buffer, then bends each sum below full scale on its way
 * out. Play and Stop change the voice list and set gain ramps; Render moves the ramps and clip
 * positions forward frame by frame and drops the voices that have finished. A stopped voice with a
 * fade therefore stays in the list, and counts as playing, until Render has carried its ramp to
 * the end. The list keeps start order, which Play relies on when it looks for the oldest effect.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {
namespace {

constexpr float kKnee = 0.8f;

float Clamp01(float value) {
  if (!(value > 0.0f)) return 0.0f;  // NaN too
  return value < 1.0f ? value : 1.0f;
}

// Zero, negative and NaN durations give 0 frames, which callers treat as "at once". The cap of an
// hour keeps the rounded product well within 32 bits, even for an infinite duration.
uint32_t FramesFor(float seconds) {
  if (!(seconds > 0.0f)) return 0;
  return static_cast<uint32_t>(std::lround(std::min(seconds, 3600.0f) * kSampleRate));
}

}  // namespace

void Mixer::Ramp::Set(float to, float seconds) {
  const uint32_t frames = FramesFor(seconds);
  target = to;
  if (frames == 0) {
    value = to;
    remaining = 0;
    return;
  }
  // The ramp starts from the current value, so a new target set in mid-fade carries on without a
  // jump. Going from 1 to 0 over 0.004 s takes 176 frames of -1/176 each.
  step = (to - value) / static_cast<float>(frames);
  remaining = frames;
}

float Mixer::Ramp::Next() {
  if (remaining > 0) {
    value += step;
    // Landing on the target exactly removes the rounding error that the repeated additions build
    // up.
    if (--remaining == 0) value = target;
  }
  return value;
}

Mixer::Mixer(size_t maxVoices) : maxVoices(std::max<size_t>(maxVoices, 1)) {
  voices.reserve(this->maxVoices);
}

float Mixer::Limit(float sample) {
  if (!(sample == sample)) return 0.0f;
  const float size = std::fabs(sample);
  if (size <= kKnee) return sample;
  // The curve leaves the knee with slope 1, so there is no corner where the bend begins. An input
  // of 1.0 gives 0.8 + 0.2 * tanh(1), about 0.952.
  const float bent = kKnee + (1.0f - kKnee) * std::tanh((size - kKnee) / (1.0f - kKnee));
  // tanh rounds to 1 for large inputs in float; stay strictly inside.
  const float limited = std::min(bent, 0.99999f);
  return sample < 0.0f ? -limited : limited;
}

VoiceId Mixer::Play(ClipPtr clip, const PlayOptions& options) {
  if (!clip || clip->samples.empty()) return 0;
  const auto live = [](const Voice& voice) { return !voice.stopping; };
  // Voices already fading out do not count towards the cap, so a new sound can start while the one
  // it replaces is still falling silent. With a cap of 16 the list can hold up to 32 voices.
  if (static_cast<size_t>(std::count_if(voices.begin(), voices.end(), live)) >= maxVoices) {
    // Voices are kept in the order they started: the first effect is the oldest. It fades
    // out over a few milliseconds rather than stopping dead, which would click.
    const auto oldest = std::find_if(voices.begin(), voices.end(), [](const Voice& voice) {
      return voice.channel == Channel::Effects && !voice.stopping;
    });
    if (oldest == voices.end()) return 0;
    oldest->stopping = true;
    oldest->gain.Set(0.0f, kStealFadeSeconds);
    // Fading voices are bounded too: past twice the cap the oldest goes at once.
    if (voices.size() >= 2 * maxVoices) {
      voices.erase(std::find_if(voices.begin(), voices.end(),
                                [](const Voice& voice) { return voice.stopping; }));
    }
  }
  Voice voice;
  voice.id = nextId++;
  voice.clip = std::move(clip);
  voice.channel = options.channel;
  voice.loop = options.loop;
  voice.next = options.next;
  const float pan = std::clamp(options.pan == options.pan ? options.pan : 0.0f, -1.0f, 1.0f);
  // Panning lowers the far side and leaves the near side at full level: 0.5 gives left 0.5 and
  // right 1, and the centre gives 1 on both.
  voice.left = pan > 0.0f ? 1.0f - pan : 1.0f;
  voice.right = pan < 0.0f ? 1.0f + pan : 1.0f;
  const float volume = Clamp01(options.volume);
  voice.gain.value = options.fadeIn > 0.0f ? 0.0f : volume;
  voice.gain.Set(volume, options.fadeIn);
  voices.push_back(std::move(voice));
  return voices.back().id;
}

void Mixer::Stop(VoiceId id, float fadeSeconds) {
  for (auto it = voices.begin(); it != voices.end(); ++it) {
    if (it->id != id) continue;
    // A fade under way keeps its end; starting it again would never arrive.
    if (it->stopping && FramesFor(fadeSeconds) != 0) return;
    if (FramesFor(fadeSeconds) == 0) {
      voices.erase(it);
    } else {
      it->stopping = true;
      it->gain.Set(0.0f, fadeSeconds);
    }
    return;
  }
}

void Mixer::StopChannel(Channel channel, float fadeSeconds) {
  // Stop may erase from the voice list, so the ids are gathered first instead of stopping voices
  // while iterating over it.
  std::vector<VoiceId> ids;
  for (const Voice& voice : voices) {
    if (voice.channel == channel) ids.push_back(voice.id);
  }
  for (VoiceId id : ids) Stop(id, fadeSeconds);
}

bool Mixer::IsPlaying(VoiceId id) const {
  return id != 0 && std::any_of(voices.begin(), voices.end(),
                                [id](const Voice& voice) { return voice.id == id; });
}

void Mixer::SetChannelVolume(Channel channel, float volume, float fadeSeconds) {
  channels[static_cast<size_t>(channel)].Set(Clamp01(volume), fadeSeconds);
}

float Mixer::ChannelVolume(Channel channel) const {
  return channels[static_cast<size_t>(channel)].target;
}

void Mixer::SetMasterVolume(float volume) { master = Clamp01(volume); }

void Mixer::Render(std::span<float> out, int outChannels) {
  std::fill(out.begin(), out.end(), 0.0f);
  if (outChannels != 1 && outChannels != 2) return;
  const size_t frames = out.size() / static_cast<size_t>(outChannels);
  framesRendered += frames;
  if (isPaused || frames == 0) return;

  // Each channel's ramp advances once per frame here, whatever the number of voices. Calling Next
  // inside the voice loop would make a fade run faster the more voices share the channel.
  for (size_t c = 0; c < kChannelCount; ++c) {
    std::vector<float>& gains = channelGains[c];
    gains.resize(frames);
    for (float& gain : gains) gain = channels[c].Next() * master;
  }
  mix.assign(frames * 2, 0.0f);
  for (Voice& voice : voices) {
    const std::vector<float>& gains = channelGains[static_cast<size_t>(voice.channel)];
    for (size_t f = 0; f < frames; ++f) {
      // The end is checked before a frame is read, so a following clip or a new round of the loop
      // supplies this very frame and leaves no gap.
      if (voice.position >= voice.clip->Frames()) {
        if (voice.next) {
          // The callback runs while the voice list is being iterated, so it must not start or stop
          // voices on this mixer.
          ClipPtr following = voice.next();
          if (!following || following->samples.empty()) {
            voice.ended = true;
            break;
          }
          voice.clip = std::move(following);
        } else if (!voice.loop) {
          voice.ended = true;
          break;
        }
        voice.position = 0;
      }
      const float gain = voice.gain.Next() * gains[f];
      const std::vector<float>& samples = voice.clip->samples;
      if (voice.clip->channels == 2) {
        mix[2 * f] += samples[2 * voice.position] * gain * voice.left;
        mix[2 * f + 1] += samples[2 * voice.position + 1] * gain * voice.right;
      } else {
        const float sample = samples[voice.position] * gain;
        mix[2 * f] += sample * voice.left;
        mix[2 * f + 1] += sample * voice.right;
      }
      ++voice.position;
      if (voice.stopping && voice.gain.remaining == 0) break;
    }
    // A plain voice that used its last frame in this block is ended now, so IsPlaying is false as
    // soon as Render returns. One with a next callback stays, and is asked for its clip when
    // another frame is needed.
    if (!voice.loop && !voice.next && voice.position >= voice.clip->Frames()) voice.ended = true;
  }
  std::erase_if(voices, [](const Voice& voice) {
    return (voice.stopping && voice.gain.remaining == 0) || voice.ended;
  });
  if (outChannels == 2) {
    for (size_t i = 0; i < frames * 2; ++i) out[i] = Limit(mix[i]);
  } else {
    // Averaging the two sides keeps a centred mono clip at its own level.
    for (size_t f = 0; f < frames; ++f) out[f] = Limit(0.5f * (mix[2 * f] + mix[2 * f + 1]));
  }
}

}  // namespace engine::audio
