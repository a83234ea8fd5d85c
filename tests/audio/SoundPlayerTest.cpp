// The player between the game's cues and the mixer: what is heard for each setting, live.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/SoundPlayer.h"
#include "engine/audio/Mixer.h"

namespace {

using engine::audio::kSampleRate;
using engine::audio::MakeClip;
using game_audio::SoundBank;
using game_audio::SoundPlayer;
using simulation::Sound;

// One constant clip per cue, and a music loop of its own level, so each is told apart.
SoundBank SmallBank() {
  // Effects last 0.1 s, which is six game frames, and the tests rely on this when they read a
  // level soon after a cue.
  SoundBank bank;
  for (size_t i = 0; i < simulation::kSoundCount; ++i) {
    bank.effects[i] = {MakeClip(std::vector<float>(kSampleRate / 10, 0.25f))};
  }
  const auto music = MakeClip(std::vector<float>(kSampleRate, 0.5f));
  // The source hands out the same one-second clip each time it is asked, so the music lasts as
  // long as a test renders.
  bank.music = [music] { return game_audio::MusicSource{[music] { return music; }, {}}; };
  return bank;
}

// The player is built from the mixer and the bank, so both have to be declared before it. Its
// callbacks hold this Rig's address, so a Rig must stay where it was made.
struct Rig {
  SoundBank bank = SmallBank();
  engine::audio::Mixer mixer;
  SoundPlayer player{mixer, bank};
  bool effects = true;
  bool music = true;
  bool paused = false;

  Rig() {
    player.effectsOn = [this] { return effects; };
    player.musicOn = [this] { return music; };
  }
  // One game frame: the player's update, then 1/60 s rendered; the last sample's level.
  float Frame() {
    player.Update(paused);
    std::vector<float> out(kSampleRate / 60);
    mixer.Render(out, 1);
    return out.back();
  }
  float Frames(int count) {
    float last = 0.0f;
    for (int i = 0; i < count; ++i) last = Frame();
    return last;
  }
};

constexpr float kMusic = 0.5f * SoundPlayer::kMusicVolume;

TEST(SoundPlayer, EachSettingLetsThroughOnlyItsOwnSound) {
  struct Case {
    bool effects, music;
    float heard;  // after the music has faded in, with a coin cued
  };
  const Case cases[] = {
      {true, true, 0.25f + kMusic},
      {true, false, 0.25f},
      {false, true, kMusic},
      {false, false, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "effects " << c.effects << " music " << c.music);
    Rig rig;
    rig.effects = c.effects;
    rig.music = c.music;
    rig.Frames(120);  // past the music's fade-in
    rig.player.Cue(Sound::Coin);
    // The cue comes after the fade-in because the effect is over in 0.1 s; one frame later it
    // still sounds.
    EXPECT_NEAR(rig.Frame(), c.heard, 1e-4f);
    EXPECT_EQ(rig.player.PlayedCount(Sound::Coin), c.effects ? 1 : 0);
  }
}

TEST(SoundPlayer, TogglesAreHeardAtOnce) {
  Rig rig;
  rig.Frames(120);
  rig.player.Cue(Sound::Purchase);
  rig.effects = false;
  // Six frames are the effect's whole 0.1 s, so the last sample would still carry its 0.25 had the
  // effect played on.
  EXPECT_NEAR(rig.Frames(6), kMusic, 1e-4f) << "a playing effect stops when effects go off";
  rig.music = false;
  EXPECT_EQ(rig.Frames(30), 0.0f) << "the music fades out";
  EXPECT_FALSE(rig.player.IsMusicPlaying());
  rig.music = true;
  rig.effects = true;
  rig.Frames(120);
  rig.player.Cue(Sound::Tap);
  EXPECT_NEAR(rig.Frame(), 0.25f + kMusic, 1e-4f);
}

TEST(SoundPlayer, PausedNothingIsHeardCuesAreDroppedAndTheMusicResumes) {
  Rig rig;
  rig.Frames(120);
  rig.paused = true;
  // The player learns of the pause only through Update, so a frame has to pass before the cue.
  rig.Frame();
  rig.player.Cue(Sound::Coin);
  EXPECT_EQ(rig.Frames(3), 0.0f);
  EXPECT_EQ(rig.player.PlayedCount(Sound::Coin), 0);
  rig.paused = false;
  // The music is back at its full level within one frame, without a second fade-in.
  EXPECT_NEAR(rig.Frame(), kMusic, 1e-4f);
}

TEST(SoundPlayer, ABurstOfOneCueIsPlayedOnceAndTheNextOneAfterAShortGap) {
  Rig rig;
  rig.music = false;
  for (int i = 0; i < 5; ++i) rig.player.Cue(Sound::Coin);
  rig.Frame();
  rig.player.Cue(Sound::Coin);
  // One frame after the burst is too soon for another coin; five frames after it, about 83 ms, the
  // coin plays again.
  EXPECT_EQ(rig.player.PlayedCount(Sound::Coin), 1);
  rig.player.Cue(Sound::Tap);
  EXPECT_EQ(rig.player.PlayedCount(Sound::Tap), 1) << "another cue is not held back";
  rig.Frames(4);
  rig.player.Cue(Sound::Coin);
  EXPECT_EQ(rig.player.PlayedCount(Sound::Coin), 2);
}

}  // namespace
