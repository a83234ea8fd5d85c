#pragma once
// The game's sounds, made at start-up by our own synthesiser: each cue a few lines of
// parameters, and an endless piece of music written as it plays (MusicComposer). Kept soft and short, since an idle
// game plays them for hours: low-passed squares, triangles and sines, effects under a second.
#include <array>
#include <functional>
#include <vector>

#include "engine/audio/Clip.h"
#include "simulation/director/DirectorSounds.h"

namespace game_audio {

// One run of music: `next` gives the next section, to be played straight after the last;
// `work` (called once a frame) makes some of the one after ahead of time, so no single frame
// pays for a whole section.
struct MusicSource {
  std::function<engine::audio::ClipPtr()> next;
  std::function<void()> work;

  explicit operator bool() const { return static_cast<bool>(next); }
};

struct SoundBank {
  // Each cue's variations, played in turn so a repeated sound is not the same every time.
  std::array<std::vector<engine::audio::ClipPtr>, simulation::kSoundCount> effects;
  // A fresh run of the music for each player that asks (its sections are made as it plays).
  std::function<MusicSource()> music;

  const std::vector<engine::audio::ClipPtr>& Variations(simulation::Sound sound) const {
    return effects[static_cast<size_t>(sound)];
  }
};

// Made once per process, on first use.
const SoundBank& GameSounds();

// The cue's name, for tools and dumps ("Coin", "BoostStart", ...).
const char* SoundName(simulation::Sound sound);

}  // namespace game_audio
