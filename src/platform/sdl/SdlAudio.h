#pragma once
// Sound out through SDL: a queue the device drains on its own thread, topped up from the main
// thread once per display frame with the mixer's next frames. The mixer is never touched off
// the main thread (no locks, the same samples a headless dump would hold); the price is a
// little latency, the queue's target, which also rides out a slow frame without a gap.
// Opening fails soft: no device (a headless machine, a missing driver) is one info line and
// the game plays on silent.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::audio {
class Mixer;
}

namespace platform::sdl {

class SdlAudio {
 public:
  // The queue is kept at about this much sound ahead of the device.
  static constexpr double kTargetSeconds = 0.075;

  // nullptr (after one info line) when there is no device.
  static std::unique_ptr<SdlAudio> Open();
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Renders what the device will need next and queues it.
  void Feed(engine::audio::Mixer& mixer);
  // Frames waiting in the queue.
  uint32_t QueuedFrames() const;

 private:
  SdlAudio() = default;

  uint32_t device = 0;
  int channels = 2;
  std::vector<float> buffer;
};

}  // namespace platform::sdl
