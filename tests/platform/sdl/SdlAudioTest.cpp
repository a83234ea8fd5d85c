// Sound out through SDL's queue, on SDL's dummy driver (no device needed): each feed tops the
// queue up to its target with the mixer's own frames, and no driver means silence, not a stop.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/audio/Mixer.h"
#include "platform/sdl/SdlAudio.h"
#include "support/LogCapture.h"

namespace {

using platform::sdl::SdlAudio;

constexpr auto kTarget = static_cast<uint64_t>(SdlAudio::kTargetSeconds * engine::audio::kSampleRate);

TEST(SdlAudio, FeedingTopsTheQueueUpToItsTargetFromTheMixer) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto audio = SdlAudio::Open();
  unsetenv("SDL_AUDIODRIVER");
  if (audio == nullptr) GTEST_SKIP() << "this SDL has no dummy audio driver";
  engine::audio::Mixer mixer;
  mixer.Play(engine::audio::MakeClip(std::vector<float>(44100, 0.5f)));
  audio->Feed(mixer);
  // The dummy device may already have taken a little.
  EXPECT_EQ(mixer.FramesRendered(), kTarget);
  EXPECT_LE(audio->QueuedFrames(), kTarget);
  audio->Feed(mixer);
  EXPECT_LE(mixer.FramesRendered(), 2 * kTarget) << "never more than the queue lacks";
}

TEST(SdlAudio, NoDriverIsOneInfoLineAndNoSound) {
  testing_support::LogCapture log;
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto audio = SdlAudio::Open();
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(audio, nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "No sound"));
}

}  // namespace
