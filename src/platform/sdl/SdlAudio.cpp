/*
 * Plays mixer output by pushing it into an SDL device queue. Open starts the audio subsystem, then
 * the device; each Feed measures what is still queued and renders only the shortfall. The
 * destructor undoes Open in reverse order.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <string>

#include "engine/audio/Clip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace platform::sdl {

std::unique_ptr<SdlAudio> SdlAudio::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::LogInfo(std::string("No sound: ") + SDL_GetError());
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = engine::audio::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = nullptr;  // queued from the main thread
  SDL_AudioSpec have{};
  // The final 0 allows no format changes: SDL converts for the hardware itself, so Feed can queue
  // floats at kSampleRate.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    engine::LogInfo(std::string("No sound: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudio> audio(new SdlAudio());
  audio->device = device;
  audio->channels = have.channels;
  SDL_PauseAudioDevice(device, 0);
  return audio;
}

SdlAudio::~SdlAudio() {
  if (device != 0) SDL_CloseAudioDevice(device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

uint32_t SdlAudio::QueuedFrames() const {
  // SDL counts bytes, while the mixer target is in frames: a stereo float frame is 8 bytes, so
  // 8000 bytes are 1000 frames.
  return SDL_GetQueuedAudioSize(device) / (sizeof(float) * static_cast<uint32_t>(channels));
}

void SdlAudio::Feed(engine::audio::Mixer& mixer) {
  const auto target = static_cast<uint32_t>(kTargetSeconds * engine::audio::kSampleRate);
  const uint32_t queued = QueuedFrames();
  if (queued >= target) return;
  const uint32_t frames = target - queued;
  buffer.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels));
  mixer.Render(buffer, channels);
  SDL_QueueAudio(device, buffer.data(), static_cast<uint32_t>(buffer.size() * sizeof(float)));
}

}  // namespace platform::sdl
