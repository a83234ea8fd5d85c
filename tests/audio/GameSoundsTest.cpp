// The game's own sounds as a player hears them: every cue has one, each is short and soft,
// (the music is MusicComposerTest's).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/GameSounds.h"
#include "audio/SoundPlayer.h"

namespace {

using simulation::Sound;

// Checks each variation of every cue in the game's sound bank for its length, peak, loudness and a
// quiet last sample. Measure reduces the samples to a Level, which the test then holds to its
// limits.
struct Level {
  float peak = 0.0f;
  double rms = 0.0;
};

Level Measure(const std::vector<float>& samples, float volume = 1.0f) {
  Level level;
  double sum = 0.0;
  for (float s : samples) {
    level.peak = std::max(level.peak, std::fabs(s * volume));
    sum += static_cast<double>(s * volume) * (s * volume);
  }
  // No samples count as silence, which also avoids a division by zero.
  level.rms = samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
  return level;
}

TEST(GameSounds, EveryCueIsAShortSoftSoundThatEndsInSilence) {
  const game_audio::SoundBank& bank = game_audio::GameSounds();
  for (size_t i = 0; i < simulation::kSoundCount; ++i) {
    const auto sound = static_cast<Sound>(i);
    SCOPED_TRACE(game_audio::SoundName(sound));
    // An empty list would otherwise pass, as the loop below would have nothing to check.
    ASSERT_FALSE(bank.Variations(sound).empty());
    for (const auto& clip : bank.Variations(sound)) {
      EXPECT_LT(clip->Seconds(), 1.0);
      EXPECT_GT(clip->Seconds(), 0.03);
      const Level level = Measure(clip->samples);
      // Two clips below this limit add up to less than 1.0.
      EXPECT_LT(level.peak, 0.5f) << "room for a few at once under the limiter";
      EXPECT_GT(level.rms, 0.02);
      EXPECT_LT(std::fabs(clip->samples.back()), 0.002f) << "no click at the end";
    }
  }
}

}  // namespace
