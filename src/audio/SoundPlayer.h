#pragma once
// Plays the game's cues and its music through a mixer, as the player's settings say: effects
// only while sound effects are on, the music only while music is on, both read live (a toggle
// is heard at once) through the two questions the game wires in. While the game is paused
// nothing is heard and new cues are dropped; the music carries on where it stopped.
//
// Cues arrive on the main thread, and the mixer is rendered there too (see Mixer.h): call
// Update before each render so the settings and the pause are applied first.
#include <array>
#include <cstdint>
#include <functional>

#include "audio/GameSounds.h"
#include "engine/audio/Mixer.h"
#include "simulation/director/DirectorSounds.h"

namespace game_audio {

class SoundPlayer final : public simulation::DirectorSounds {
 public:
  // How loud the music sits under the effects.
  static constexpr float kMusicVolume = 0.45f;
  // A cue repeated sooner than this after the same cue is dropped: a burst of coins is one
  // bright sound, not a buzz.
  static constexpr float kMinRepeatSeconds = 0.06f;
  static constexpr float kVolumeGlideSeconds = 0.05f;

  SoundPlayer(engine::audio::Mixer& mixer, const SoundBank& bank);

  // Unset questions read as "on", and unset volumes as full.
  std::function<bool()> effectsOn;
  std::function<bool()> musicOn;
  // The player's levels (0..1) for each channel: the music's on top of kMusicVolume.
  std::function<float()> musicVolume;
  std::function<float()> effectsVolume;

  void Cue(simulation::Sound sound) override;
  // The settings and the pause applied to the mixer; the music started or faded out.
  void Update(bool paused);

  // How many times each cue was played (not dropped), for tests and reports.
  int PlayedCount(simulation::Sound sound) const { return played[Index(sound)]; }
  bool IsMusicPlaying() const { return mixer.IsPlaying(musicVoice); }

 private:
  static size_t Index(simulation::Sound sound) { return static_cast<size_t>(sound); }
  bool EffectsOn() const { return !effectsOn || effectsOn(); }
  bool MusicOn() const { return !musicOn || musicOn(); }

  engine::audio::Mixer& mixer;
  const SoundBank& bank;
  MusicSource music;  // this player's own run of the music, so it goes on where it stopped
  engine::audio::VoiceId musicVoice = 0;
  bool paused = false;
  std::array<int, simulation::kSoundCount> played{};
  std::array<size_t, simulation::kSoundCount> nextVariation{};
  std::array<uint64_t, simulation::kSoundCount> lastPlayedFrame{};
};

}  // namespace game_audio
