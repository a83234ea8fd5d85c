/*
 * Turns tone parameters into samples: an oscillator driven by a running phase, then a low-pass
 * filter, then the envelope and volume. Synthesize makes one tone, AddTone sums it into a buffer
 * at its offset, and MakeSound layers several that way into a clip. No state survives a call, so
 * equal parameters give equal samples.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::audio {
namespace {

constexpr float kRate = static_cast<float>(kSampleRate);

// Smooths the step of a naive square or saw over one sample, so high notes do not alias
// into a harsh fizz.
float PolyBlep(float t, float dt) {
  // The correction climbs from -1 to 0 just after the edge and from 0 to 1 just before it. At
  // phase 0 it turns a square's 1 into 0, so both sides of the jump meet halfway.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// Each stage subtracts its length from t before the next is tested. A stage of zero length fails
// its test and is skipped, so its division never sees a zero. With the default envelope, 0.03 s is
// halfway through the decay: 0.5 + 0.5 * 0.25 = 0.625.
float EnvelopeAt(const Envelope& e, float t) {
  if (t < e.attack) return t / e.attack;
  t -= e.attack;
  if (t < e.decay) {
    const float left = 1.0f - t / e.decay;
    return e.sustain + (1.0f - e.sustain) * left * left;
  }
  t -= e.decay;
  if (t < e.hold) return e.sustain;
  t -= e.hold;
  if (t < e.release) {
    const float left = 1.0f - t / e.release;
    return e.sustain * left * left;
  }
  return 0.0f;
}

class NoiseSource {
 public:
  // A xorshift state of zero would stay zero for good, so a zero seed is replaced.
  explicit NoiseSource(uint32_t seed) : state(seed != 0 ? seed : 0x9e3779b9u) {}
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }

 private:
  uint32_t state;
};

}  // namespace

// Twelve notes double the frequency: note 81 gives 880 Hz.
float NoteFrequency(float midiNote) { return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f); }

std::vector<float> Synthesize(const Tone& tone) {
  const float seconds = std::max(tone.envelope.Seconds(), 0.0f);
  const size_t count = static_cast<size_t>(std::ceil(seconds * kRate));
  std::vector<float> out(count, 0.0f);
  // A frequency that is not positive yields silence of the full length, not an empty buffer.
  if (count == 0 || !(tone.frequency > 0.0f)) return out;
  NoiseSource noise(tone.seed);
  float held = noise.Next();
  const float slide = tone.slide > 0.0f ? tone.slide : 1.0f;
  const float duty = std::clamp(tone.duty, 0.05f, 0.95f);
  // Two one-pole stages: a gentle 12 dB per octave.
  const float cutoff = tone.lowPass > 0.0f ? std::min(tone.lowPass, kRate * 0.45f) : 0.0f;
  const float a = cutoff > 0.0f ? 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoff / kRate)
                                : 1.0f;
  float stage1 = 0.0f;
  float stage2 = 0.0f;
  double phase = 0.0;
  for (size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float along = t / seconds;
    // The slide is exponential, so the pitch moves evenly by ear: with a slide of 2 the frequency
    // is about 1.414 times the start at the halfway point.
    float frequency = tone.frequency * std::pow(slide, along);
    if (tone.vibratoDepth > 0.0f) {
      frequency *= 1.0f + tone.vibratoDepth *
                              std::sin(2.0f * std::numbers::pi_v<float> * tone.vibratoRate * t);
    }
    // The cap of half a period per sample is the highest pitch the rate can carry, and it lets a
    // single subtraction bring the phase back below 1.
    const float dt = std::min(frequency / kRate, 0.5f);
    const float p = static_cast<float>(phase);
    float value = 0.0f;
    switch (tone.wave) {
      case Wave::Square: {
        value = p < duty ? 1.0f : -1.0f;
        value += PolyBlep(p, dt);
        float shifted = p - duty;
        if (shifted < 0.0f) shifted += 1.0f;
        value -= PolyBlep(shifted, dt);
        break;
      }
      case Wave::Saw:
        value = 2.0f * p - 1.0f - PolyBlep(p, dt);
        break;
      case Wave::Triangle:
        value = p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
        break;
      case Wave::Sine:
        value = std::sin(2.0f * std::numbers::pi_v<float> * p);
        break;
      case Wave::Noise:
        value = held;
        break;
    }
    phase += dt;
    if (phase >= 1.0) {
      phase -= 1.0;
      // Noise takes a new value once per period and holds it in between, so the frequency sets how
      // coarse it sounds.
      held = noise.Next();
    }
    stage1 += a * (value - stage1);
    stage2 += a * (stage1 - stage2);
    out[i] = stage2 * EnvelopeAt(tone.envelope, t) * tone.volume;
  }
  return out;
}

void AddTone(std::vector<float>& into, const Tone& tone) {
  const std::vector<float> samples = Synthesize(tone);
  const size_t start = static_cast<size_t>(std::lround(std::max(tone.at, 0.0f) * kRate));
  if (into.size() < start + samples.size()) into.resize(start + samples.size(), 0.0f);
  for (size_t i = 0; i < samples.size(); ++i) into[start + i] += samples[i];
}

ClipPtr MakeSound(std::initializer_list<Tone> tones) {
  std::vector<float> samples;
  for (const Tone& tone : tones) AddTone(samples, tone);
  return MakeClip(std::move(samples));
}

}  // namespace engine::audio
