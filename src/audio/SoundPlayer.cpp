#include "audio/SoundPlayer.h"

#include <cmath>

namespace game_audio {

using engine::audio::Channel;

SoundPlayer::SoundPlayer(engine::audio::Mixer& mixer, const SoundBank& bank)
    : mixer(mixer), bank(bank) {
  mixer.SetChannelVolume(Channel::Music, kMusicVolume);
}

void SoundPlayer::Cue(simulation::Sound sound) {
  if (paused || !EffectsOn()) return;
  const size_t index = Index(sound);
  const auto& variations = bank.Variations(sound);
  if (variations.empty()) return;
  const uint64_t now = mixer.FramesRendered();
  const auto gap = static_cast<uint64_t>(std::lround(kMinRepeatSeconds * engine::audio::kSampleRate));
  if (played[index] > 0 && now - lastPlayedFrame[index] < gap) return;
  lastPlayedFrame[index] = now;
  ++played[index];
  mixer.Play(variations[nextVariation[index]++ % variations.size()]);
}

void SoundPlayer::Update(bool pausedNow) {
  paused = pausedNow;
  mixer.SetPaused(paused);
  if (!EffectsOn()) mixer.StopChannel(Channel::Effects, 0.05f);
  const bool music = MusicOn() && bank.music != nullptr;
  if (music && !mixer.IsPlaying(musicVoice)) {
    musicVoice = mixer.Play(bank.music, {.channel = Channel::Music, .loop = true, .fadeIn = 1.5f});
  } else if (!music && musicVoice != 0) {
    mixer.Stop(musicVoice, 0.4f);
    musicVoice = 0;
  }
}

}  // namespace game_audio
