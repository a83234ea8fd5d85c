// The mixer as a device would hear it: the samples it renders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"

namespace {

using engine::audio::Channel;
using engine::audio::ClipPtr;
using engine::audio::kSampleRate;
using engine::audio::MakeClip;
using engine::audio::Mixer;
using engine::audio::PlayOptions;

// A mono clip of one repeated value, so an output sample read back is simply the sum of each
// voice's value times its gains.
ClipPtr Constant(float value, size_t frames) { return MakeClip(std::vector<float>(frames, value)); }

// The buffer starts at 7.0, far outside anything a limited mix can give, so a sample the mixer
// failed to write shows up as a wrong value and cannot pass for silence. The result is
// interleaved: frame f of a stereo render sits at 2f and 2f + 1.
std::vector<float> Render(Mixer& mixer, size_t frames, int channels = 1) {
  std::vector<float> out(frames * static_cast<size_t>(channels), 7.0f);
  mixer.Render(out, channels);
  return out;
}

// The largest magnitude, whichever the sign; an empty vector gives 0.
float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

// 0.3 + 0.4 must come out as exactly 0.7, so quiet mixes pass unchanged, while 0.9 + 0.9 = 1.8 has
// to land between 0.9 and 0.99999. The last row asks the same of negative sums. The 1e-6 slack
// covers float rounding only.
TEST(Mixer, VoicesAddBelowTheKneeAndAreLimitedInsideOneAbove) {
  struct Case {
    float a, b;
    float low, high;  // the mixed sample lies in [low, high]
  };
  const Case cases[] = {
      {0.3f, 0.4f, 0.7f, 0.7f},     // plain sum
      {-0.3f, 0.3f, 0.0f, 0.0f},    // they cancel
      {0.9f, 0.9f, 0.9f, 0.99999f},  // bent under 1
      {-0.9f, -0.9f, -0.99999f, -0.9f},
  };
  for (const Case& c : cases) {
    Mixer mixer;
    mixer.Play(Constant(c.a, 64));
    mixer.Play(Constant(c.b, 64));
    const std::vector<float> out = Render(mixer, 64);
    EXPECT_GE(out[10], c.low - 1e-6f) << c.a << " + " << c.b;
    EXPECT_LE(out[10], c.high + 1e-6f) << c.a << " + " << c.b;
  }
}

TEST(Mixer, ManyLoudVoicesNeverReachFullScaleInStereo) {
  Mixer mixer;
  // Eight voices at 0.95 and eight at 1.0 would add to 15.6 unlimited. The peak must still stay
  // strictly under 1, yet above 0.99, so the limiter may not simply turn everything down.
  for (int i = 0; i < 16; ++i) mixer.Play(Constant(i % 2 ? 1.0f : 0.95f, 512));
  const std::vector<float> out = Render(mixer, 512, 2);
  EXPECT_LT(Peak(out), 1.0f);
  EXPECT_GT(Peak(out), 0.99f);
}

TEST(Mixer, AVoiceEndsWithItsClipAndALoopGoesOn) {
  Mixer mixer;
  const auto once = mixer.Play(Constant(0.5f, 100));
  const auto loop = mixer.Play(Constant(0.25f, 30), PlayOptions{.channel = Channel::Music, .loop = true});
  // 250 is no multiple of the loop's 30 frames, so the render stops in the ninth pass, 10 frames
  // in. Frame 99 is the last with both voices, 0.5 + 0.25; from frame 100 the loop sounds alone.
  const std::vector<float> out = Render(mixer, 250);
  EXPECT_FLOAT_EQ(out[99], 0.75f);
  EXPECT_FLOAT_EQ(out[100], 0.25f);
  EXPECT_FLOAT_EQ(out[249], 0.25f);
  EXPECT_FALSE(mixer.IsPlaying(once));
  EXPECT_TRUE(mixer.IsPlaying(loop));
  // The ended voice must be dropped from the count too, not just reported as stopped.
  EXPECT_EQ(mixer.VoiceCount(), 1u);
}

// Sections of a piece follow each other at the frame, across render calls, and a stereo
// clip keeps its two sides apart.
TEST(Mixer, ANextClipFollowsAtTheFrameAndStereoKeepsItsSides) {
  Mixer mixer;
  int asked = 0;
  // Interleaved left and right: three frames of 0.5 on the left and -0.25 on the right.
  const ClipPtr stereo = engine::audio::MakeStereoClip({0.5f, -0.25f, 0.5f, -0.25f, 0.5f, -0.25f});
  // The callback hands out the stereo clip twice and then null, which ends the voice. It captures
  // by reference, so asked and stereo have to outlive the renders below.
  const auto voice = mixer.Play(Constant(0.125f, 5), PlayOptions{.next = [&]() -> ClipPtr {
                                  return ++asked <= 2 ? stereo : nullptr;
                                }});
  // Four frames stop one short of the five-frame clip, so the change of clip falls inside the
  // second render call, one frame in.
  std::vector<float> out = Render(mixer, 4, 2);
  const std::vector<float> rest = Render(mixer, 20, 2);
  out.insert(out.end(), rest.begin(), rest.end());
  // Five mono frames, then two sections of three stereo frames, then silence.
  for (size_t f = 0; f < 5; ++f) {
    EXPECT_FLOAT_EQ(out[2 * f], 0.125f) << f;
    EXPECT_FLOAT_EQ(out[2 * f + 1], 0.125f) << f;
  }
  for (size_t f = 5; f < 11; ++f) {
    EXPECT_FLOAT_EQ(out[2 * f], 0.5f) << f;
    EXPECT_FLOAT_EQ(out[2 * f + 1], -0.25f) << f;
  }
  EXPECT_FLOAT_EQ(out[2 * 11], 0.0f);
  // Two answers with a clip and one with null; the 13 silent frames after frame 11 must not ask
  // again.
  EXPECT_EQ(asked, 3);
  EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(Mixer, FadesReachSilenceAndAStoppedVoiceIsGone) {
  // The fade's length in frames; the checks below index the output by it.
  const size_t fadeFrames = kSampleRate / 100;  // 0.01 s
  {
    Mixer mixer;
    const auto voice = mixer.Play(Constant(0.5f, 10 * fadeFrames));
    mixer.Stop(voice, 0.01f);
    std::vector<float> out = Render(mixer, fadeFrames / 2);
    // A fade started afresh here would run to one and a half fade lengths, and the tail checked
    // from fadeFrames on would not be silent.
    mixer.Stop(voice, 0.01f);  // asked again mid-fade: the fade keeps its end
    const std::vector<float> rest = Render(mixer, 2 * fadeFrames - fadeFrames / 2);
    out.insert(out.end(), rest.begin(), rest.end());
    EXPECT_GT(out[0], out[fadeFrames / 2]);
    // Halfway through the fade 0.5 is down to 0.25, so the ramp is linear in amplitude.
    EXPECT_NEAR(out[fadeFrames / 2], 0.25f, 0.01f);
    EXPECT_EQ(Peak({out.begin() + static_cast<long>(fadeFrames), out.end()}), 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(voice));
  }
  {
    // A channel faded out is silent but keeps its voices; fading back brings them back.
    Mixer mixer;
    // The clip is only four frames long, so it must loop for its voice to outlast the fade.
    const auto music =
        mixer.Play(Constant(0.5f, 4), PlayOptions{.channel = Channel::Music, .loop = true});
    mixer.SetChannelVolume(Channel::Music, 0.0f, 0.01f);
    std::vector<float> out = Render(mixer, 2 * fadeFrames);
    EXPECT_EQ(Peak({out.begin() + static_cast<long>(fadeFrames), out.end()}), 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(music));
    // Called without a fade time, the volume is back in full within the next eight frames.
    mixer.SetChannelVolume(Channel::Music, 1.0f);
    out = Render(mixer, 8);
    EXPECT_FLOAT_EQ(out[7], 0.5f);
  }
  {
    Mixer mixer;
    mixer.Play(Constant(0.5f, 2 * fadeFrames), PlayOptions{.fadeIn = 0.01f});
    const std::vector<float> out = Render(mixer, 2 * fadeFrames);
    EXPECT_LT(out[0], 0.002f);
    EXPECT_NEAR(out[fadeFrames / 2], 0.25f, 0.01f);
    // Five frames past the fade's end leave room for rounding in its length.
    EXPECT_FLOAT_EQ(out[fadeFrames + 5], 0.5f);
  }
}

TEST(Mixer, TheSameCallsGiveTheSameSamples) {
  // Each run builds its own mixer and noise clip, so nothing carries over. The second Play and the
  // channel fade come after 1000 frames, which puts changes in the middle of the stream as well.
  auto run = [] {
    Mixer mixer(4);
    engine::audio::Tone noise;
    noise.wave = engine::audio::Wave::Noise;
    noise.frequency = 3000.0f;
    mixer.Play(engine::audio::MakeSound({noise}), PlayOptions{.volume = 0.8f, .pan = -0.5f});
    std::vector<float> out = Render(mixer, 1000, 2);
    mixer.Play(Constant(0.1f, 5000), PlayOptions{.channel = Channel::Music, .volume = 0.5f, .pan = 0.3f, .loop = true, .fadeIn = 0.02f});
    mixer.SetChannelVolume(Channel::Effects, 0.2f, 0.05f);
    const std::vector<float> more = Render(mixer, 3000, 2);
    out.insert(out.end(), more.begin(), more.end());
    return out;
  };
  const std::vector<float> first = run();
  // Guards the comparison below: two silent runs would be equal as well.
  EXPECT_GT(Peak(first), 0.05f);
  EXPECT_EQ(first, run());
}

TEST(Mixer, AtTheCapTheOldestEffectFadesOutQuicklyAndMusicIsKept) {
  // The music and two effects fill the cap of three, so the third effect must take a slot. The
  // music is the oldest voice of all but is passed over, and the first effect goes.
  Mixer mixer(3);
  const size_t frames = kSampleRate;
  const auto music = mixer.Play(Constant(0.1f, frames), PlayOptions{.channel = Channel::Music});
  const auto first = mixer.Play(Constant(0.1f, frames));
  const auto second = mixer.Play(Constant(0.1f, frames));
  Render(mixer, 10);
  const auto third = mixer.Play(Constant(0.1f, frames));
  // The first effect steps down from 0.1 to silence over the fade, never at once.
  const std::vector<float> out = Render(mixer, frames / 100);
  // The fade has to be shorter than the hundredth of a second rendered above, or the index fade +
  // 2 would run past the end of out.
  const auto fade = static_cast<size_t>(Mixer::kStealFadeSeconds * kSampleRate);
  float largestStep = 0.0f;
  for (size_t i = 1; i < out.size(); ++i)
    largestStep = std::max(largestStep, std::fabs(out[i] - out[i - 1]));
  // At the start all four voices sound at 0.1, the stolen one still near full level; after the
  // fade three are left.
  EXPECT_NEAR(out.front(), 0.4f, 0.001f);
  EXPECT_NEAR(out[fade + 2], 0.3f, 0.001f);
  // An even fade moves by 0.1 / fade a frame, and half as much again is allowed. A hard cut would
  // show as one step of 0.1.
  EXPECT_LT(largestStep, 0.1f / static_cast<float>(fade) * 1.5f);
  EXPECT_EQ(mixer.VoiceCount(), 3u);
  EXPECT_TRUE(mixer.IsPlaying(music));
  EXPECT_FALSE(mixer.IsPlaying(first));
  EXPECT_TRUE(mixer.IsPlaying(second));
  EXPECT_TRUE(mixer.IsPlaying(third));

  // Effects started faster than they fade still leave at most twice the cap sounding.
  for (int i = 0; i < 20; ++i) mixer.Play(Constant(0.1f, frames));
  EXPECT_LE(mixer.VoiceCount(), 6u);
  EXPECT_LT(Peak(Render(mixer, 10)), 1.0f);

  // Music holds the only slot, so Play starts nothing and answers 0 in place of a voice.
  Mixer allMusic(1);
  allMusic.Play(Constant(0.1f, 100), PlayOptions{.channel = Channel::Music});
  EXPECT_EQ(allMusic.Play(Constant(0.1f, 100)), 0u) << "no effect to steal from";
  EXPECT_EQ(allMusic.Play(MakeClip({})), 0u);
}

TEST(Mixer, PausedItIsSilentAndResumesWhereItStopped) {
  std::vector<float> ramp(100);
  // Each value tells its own frame, and the highest, 0.495, is low enough to pass the limiter
  // unchanged.
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 200.0f;
  Mixer mixer;
  mixer.Play(MakeClip(ramp));
  Render(mixer, 10);
  mixer.SetPaused(true);
  EXPECT_EQ(Peak(Render(mixer, 50)), 0.0f);
  mixer.SetPaused(false);
  // Ten frames were heard before the pause and the 50 paused ones must not advance the clip, so
  // the next sample is ramp[10], 0.05.
  EXPECT_FLOAT_EQ(Render(mixer, 1)[0], ramp[10]);
}

}  // namespace
