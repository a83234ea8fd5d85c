/*
 * Turns cues and the player's settings into calls on one mixer. Update stores the pause state that
 * Cue later reads, brings both channel volumes to the wanted level and keeps a single music voice
 * going, while Cue takes the next variation of an effect in turn. Both ask the effects switch
 * live, so a cue between two updates follows the latest setting.
 */
#include "audio/SoundPlayer.h"

#include <algorithm>
#include <cmath>

namespace game_audio {

using engine::audio::Channel;

SoundPlayer::SoundPlayer(engine::audio::Mixer& mixer, const SoundBank& bank)
    : mixer(mixer), bank(bank), music(bank.music ? bank.music() : MusicSource()) {
  mixer.SetChannelVolume(Channel::Music, kMusicVolume);
}

void SoundPlayer::Cue(simulation::Sound sound) {
  if (paused || !EffectsOn()) return;
  const size_t index = Index(sound);
  const auto& variations = bank.Variations(sound);
  if (variations.empty()) return;
  const uint64_t now = mixer.FramesRendered();
  const auto gap = static_cast<uint64_t>(std::lround(kMinRepeatSeconds * engine::audio::kSampleRate));
  // lastPlayedFrame starts at 0, so without the count test a cue's first play in the opening
  // frames would be dropped as a repeat.
  if (played[index] > 0 && now - lastPlayedFrame[index] < gap) return;
  lastPlayedFrame[index] = now;
  ++played[index];
  mixer.Play(variations[nextVariation[index]++ % variations.size()]);
}

void SoundPlayer::Update(bool pausedNow) {
  paused = pausedNow;
  mixer.SetPaused(paused);
  // A new level glides there in a few frames, so a slider's step does not click.
  const float musicLevel =
      kMusicVolume * (musicVolume ? std::clamp(musicVolume(), 0.0f, 1.0f) : 1.0f);
  const float effectsLevel = effectsVolume ? std::clamp(effectsVolume(), 0.0f, 1.0f) : 1.0f;
  if (mixer.ChannelVolume(Channel::Music) != musicLevel) {
    mixer.SetChannelVolume(Channel::Music, musicLevel, kVolumeGlideSeconds);
  }
  if (mixer.ChannelVolume(Channel::Effects) != effectsLevel) {
    mixer.SetChannelVolume(Channel::Effects, effectsLevel, kVolumeGlideSeconds);
  }
  if (!EffectsOn()) mixer.StopChannel(Channel::Effects, 0.05f);
  const bool wanted = MusicOn() && static_cast<bool>(music);
  if (wanted && !mixer.IsPlaying(musicVoice)) {
    musicVoice =
        mixer.Play(music.next(), {.channel = Channel::Music, .fadeIn = 1.5f, .next = music.next});
  } else if (!wanted && musicVoice != 0) {
    mixer.Stop(musicVoice, 0.4f);
    // Zero means no voice, so the fade-out is asked for once and not again at each Update.
    musicVoice = 0;
  }
  if (musicVoice != 0 && music.work) music.work();
}

}  // namespace game_audio
