#pragma once
// The game's sounds, made at start-up by our own synthesiser: each cue a few lines of
// parameters, and a light music loop from the sequencer. Kept soft and short, since an idle
// game plays them for hours: low-passed squares, triangles and sines, effects under a second.
#include <array>
#include <vector>

#include "engine/audio/Clip.h"
#include "simulation/director/DirectorSounds.h"

namespace game_audio {

struct SoundBank {
  // Each cue's variations, played in turn so a repeated sound is not the same every time.
  std::array<std::vector<engine::audio::ClipPtr>, simulation::kSoundCount> effects;
  engine::audio::ClipPtr music;

  const std::vector<engine::audio::ClipPtr>& Variations(simulation::Sound sound) const {
    return effects[static_cast<size_t>(sound)];
  }
};

// Made once per process, on first use.
const SoundBank& GameSounds();

// The cue's name, for tools and dumps ("Coin", "BoostStart", ...).
const char* SoundName(simulation::Sound sound);

}  // namespace game_audio
