// The music as a player hears it over a long session: five minutes without a repeated
// section, two sides that differ, sections that join without a seam, the same piece on every
// run, and all of it under the effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "audio/GameSounds.h"
#include "audio/MusicComposer.h"
#include "audio/SoundPlayer.h"

namespace {

using game_audio::MusicComposer;

uint64_t Fingerprint(const std::vector<float>& samples) {
  uint64_t hash = 1469598103934665603ULL;  // FNV-1a over the bytes
  for (float sample : samples) {
    uint32_t bits = 0;
    std::memcpy(&bits, &sample, sizeof bits);
    for (int i = 0; i < 4; ++i) hash = (hash ^ ((bits >> (8 * i)) & 0xff)) * 1099511628211ULL;
  }
  return hash;
}

// Five minutes of the piece measured section by section, one section held at a time.
struct Listening {
  std::vector<uint64_t> sections;  // fingerprints in order
  double sum = 0.0, sideSum = 0.0;
  size_t frames = 0;
  float stepInside = 0.0f, stepAcross = 0.0f;  // the largest jump between frames on one side

  Listening() {
    MusicComposer composer;
    const size_t count = static_cast<size_t>(
        std::ceil(300.0 * engine::audio::kSampleRate / static_cast<double>(MusicComposer::SectionFrames())));
    float lastLeft = 0.0f, lastRight = 0.0f;
    for (size_t n = 0; n < count; ++n) {
      const engine::audio::ClipPtr clip = composer.Next();
      EXPECT_EQ(clip->channels, 2);
      EXPECT_EQ(clip->Frames(), MusicComposer::SectionFrames());
      const std::vector<float>& s = clip->samples;
      sections.push_back(Fingerprint(s));
      for (size_t f = 0; f + 1 < s.size(); f += 2) {
        const float left = s[f], right = s[f + 1];
        sum += static_cast<double>(left) * left + static_cast<double>(right) * right;
        sideSum += static_cast<double>(left - right) * (left - right);
        const float step = std::max(std::fabs(left - lastLeft), std::fabs(right - lastRight));
        float& largest = (f == 0 && n > 0) ? stepAcross : stepInside;
        if (f > 0 || n > 0) largest = std::max(largest, step);
        lastLeft = left;
        lastRight = right;
        ++frames;
      }
    }
  }
  double Rms() const { return std::sqrt(sum / (2.0 * static_cast<double>(frames))); }
  double SideRms() const { return std::sqrt(sideSum / static_cast<double>(frames)); }
};

const Listening& FiveMinutes() {
  static const Listening heard;
  return heard;
}

TEST(MusicComposer, FiveMinutesInStereoNeverRepeatASection) {
  const Listening& heard = FiveMinutes();
  const std::set<uint64_t> distinct(heard.sections.begin(), heard.sections.end());
  EXPECT_EQ(distinct.size(), heard.sections.size()) << "a section came back within five minutes";
  // The two sides are mixed apart (the pad spread, lead right, arpeggio left), not one copy.
  EXPECT_GT(heard.SideRms(), 0.2 * heard.Rms());
}

TEST(MusicComposer, SectionsJoinWithoutASeam) {
  const Listening& heard = FiveMinutes();
  EXPECT_GT(heard.stepInside, 0.0f);
  EXPECT_LE(heard.stepAcross, heard.stepInside) << "a click where one section meets the next";
}

// Made again with the work spread over frames (as the game does, a note a frame, some of a
// section left for Next), every sample is the same.
TEST(MusicComposer, TheSamePieceHoweverTheWorkIsSpreadAndQuieterThanAnyEffect) {
  MusicComposer again;
  for (size_t n = 0; n < 12; ++n) {
    for (size_t frame = 0; frame < 7 * n; ++frame) again.Work(1);
    EXPECT_EQ(Fingerprint(again.Next()->samples), FiveMinutes().sections[n]) << "section " << n;
  }
  const double music = FiveMinutes().Rms() * game_audio::SoundPlayer::kMusicVolume;
  EXPECT_GT(music, 0.005);
  const game_audio::SoundBank& bank = game_audio::GameSounds();
  for (size_t i = 0; i < simulation::kSoundCount; ++i) {
    for (const auto& clip : bank.Variations(static_cast<simulation::Sound>(i))) {
      double sum = 0.0;
      for (float s : clip->samples) sum += static_cast<double>(s) * s;
      EXPECT_LT(music, std::sqrt(sum / static_cast<double>(clip->samples.size())))
          << game_audio::SoundName(static_cast<simulation::Sound>(i));
    }
  }
}

}  // namespace
