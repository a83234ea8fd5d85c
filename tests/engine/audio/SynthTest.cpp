// What the synthesiser and sequencer make, measured as a listener would: length, loudness,
// pitch (zero crossings) and brightness (the energy of the sample-to-sample differences).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/Sequencer.h"
#include "engine/audio/Synth.h"

namespace {

using engine::audio::Envelope;
using engine::audio::kSampleRate;
using engine::audio::Synthesize;
using engine::audio::Tone;
using engine::audio::Wave;

// Counts sign changes between neighbours inside [from, to), so to may not exceed the size. Zero
// counts as positive: going from -0.1 to 0 is a crossing, from 0 to 0.1 is not.
int Crossings(const std::vector<float>& s, size_t from, size_t to) {
  int count = 0;
  for (size_t i = from + 1; i < to; ++i) count += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
  return count;
}

// The mean of the squared steps, so clips of different lengths compare fairly. Quick changes weigh
// most; the input must not be empty.
double Brightness(const std::vector<float>& s) {
  double sum = 0.0;
  for (size_t i = 1; i < s.size(); ++i) sum += std::pow(s[i] - s[i - 1], 2.0);
  return sum / static_cast<double>(s.size());
}

// Full level for 0.5 s with edges of a millisecond, so what is measured comes from the wave and
// hardly from the envelope.
Tone Held(Wave wave, float frequency) {
  Tone tone;
  tone.wave = wave;
  tone.frequency = frequency;
  tone.envelope = Envelope{0.001f, 0.001f, 1.0f, 0.5f, 0.001f};
  return tone;
}

TEST(Synth, ATonesLengthIsItsEnvelopeAndItStaysWithinItsVolume) {
  for (Wave wave : {Wave::Square, Wave::Saw, Wave::Triangle, Wave::Sine, Wave::Noise}) {
    Tone tone = Held(wave, 880.0f);
    tone.envelope = Envelope{0.01f, 0.05f, 0.4f, 0.1f, 0.2f};
    tone.volume = 0.3f;
    const std::vector<float> s = Synthesize(tone);
    // The times add up, 0.01 + 0.05 + 0.1 + 0.2 = 0.36 s. The third field, 0.4, is a level and
    // adds no length.
    EXPECT_EQ(s.size(), static_cast<size_t>(std::ceil(0.36f * kSampleRate)));
    float peak = 0.0f;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    // A tenth over the volume is tolerated.
    EXPECT_LE(peak, 0.3f * 1.1f) << static_cast<int>(wave);
    EXPECT_GT(peak, 0.3f * 0.3f) << static_cast<int>(wave);
    EXPECT_LT(std::fabs(s.back()), 1e-3f) << "the release ends in silence";
  }
}

TEST(Synth, PitchFollowsTheFrequencyAndTheSlide) {
  const std::vector<float> a4 = Synthesize(Held(Wave::Sine, 440.0f));
  // Two crossings a period: 0.5 s of 440 Hz.
  EXPECT_NEAR(Crossings(a4, 0, a4.size()), 440, 4);

  Tone rising = Held(Wave::Square, 300.0f);
  // The pitch doubles over the tone. Each tenth averages a stretch of the slide, which is why the
  // ratio expected below is a little under 2.
  rising.slide = 2.0f;
  const std::vector<float> s = Synthesize(rising);
  const size_t tenth = s.size() / 10;
  EXPECT_NEAR(static_cast<double>(Crossings(s, s.size() - tenth, s.size())) /
                  Crossings(s, 0, tenth),
              1.9, 0.15);
}

TEST(Synth, TheLowPassDarkensTheSound) {
  // The two tones differ in the filter alone. Its 800 Hz lies above the 220 Hz fundamental, so the
  // note stays while the saw's sharp jumps are smoothed.
  Tone bright = Held(Wave::Saw, 220.0f);
  Tone dark = bright;
  dark.lowPass = 800.0f;
  EXPECT_LT(Brightness(Synthesize(dark)), Brightness(Synthesize(bright)) / 4.0);
}

TEST(Synth, NoiseIsTheSameForASeedAndDiffersAcrossSeeds) {
  Tone noise = Held(Wave::Noise, 5000.0f);
  const std::vector<float> first = Synthesize(noise);
  // Exact equality: a seed fixes every sample.
  EXPECT_EQ(first, Synthesize(noise));
  noise.seed = 2;
  EXPECT_NE(first, Synthesize(noise));
}

TEST(Sequencer, TheLoopLastsItsBeatsAndANoteRingingPastTheEndWrapsRound) {
  engine::audio::Track track;
  track.instrument = Held(Wave::Triangle, 0.0f);
  track.instrument.envelope = Envelope{0.005f, 0.05f, 0.5f, 0.0f, 0.3f};
  // At 120 beats a minute a beat is 0.5 s, so the loop lasts 2 s and the note runs from 1.75 s to
  // 2 s. Its 0.3 s release then falls past the end and has to be added to the start of the loop.
  track.notes = {{.beat = 3.5f, .beats = 0.5f, .midi = 69.0f}};
  const auto clip = engine::audio::RenderLoop({&track, 1}, 120.0f, 4.0f);
  ASSERT_EQ(clip->samples.size(), static_cast<size_t>(2 * kSampleRate));
  float head = 0.0f;
  for (size_t i = 0; i < kSampleRate / 10; ++i) head = std::max(head, std::fabs(clip->samples[i]));
  EXPECT_GT(head, 0.01f) << "the release carries over the seam";
  // One second in lies after the wrapped release, gone by 0.3 s, and before the note at 1.75 s, so
  // the sample is exactly 0.
  EXPECT_EQ(clip->samples[kSampleRate], 0.0f) << "silence between the wrap and the note";
}

}  // namespace
