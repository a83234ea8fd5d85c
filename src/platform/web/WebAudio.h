#pragma once
// Sound out in the browser: a small bridge of our own to Web Audio. The mixer stays on the
// main thread; once per display frame Feed renders what the context will need next (see
// AudioSchedule) and queues it as one AudioBuffer. A browser plays sound only after a user
// gesture, so the page's first tap, click or key makes (or resumes) the AudioContext.
//   - Until the context runs (no gesture yet, no device, resuming), the mixer is rendered and
//     dropped in real time, so nothing cued meanwhile waits to come out as a burst.
//   - A paused game (the pause menu, a hidden page) is silence: nothing more is rendered, the
//     queued tail plays out and fades, then the context is suspended. A hidden page drops the
//     queue and suspends at once, so a return brings no backlog.
// The page can read what was fed through Module.curbsideAudioState() (for tests; read-only):
// {context: "none" or the AudioContext's state, sampleRate, time, queuedUntil (the end of the
//  last buffer queued), suspendedAt (the context's time when last suspended, or -1), fedFrames,
//  starts (buffers that faded in), chunks: the last 600 buffers as [fedAt, frames, peak, start]}.
#include <vector>

#include "platform/web/AudioSchedule.h"

namespace engine::audio {
class Mixer;
}

namespace platform::web {

class WebAudio {
 public:
  // Installs the page's gesture and visibility listeners.
  WebAudio();
  ~WebAudio();
  WebAudio(const WebAudio&) = delete;
  WebAudio& operator=(const WebAudio&) = delete;

  // `realSeconds` is the backend's clock, for the frames dropped while nothing can play.
  void Feed(engine::audio::Mixer& mixer, double realSeconds);

 private:
  void Drop(engine::audio::Mixer& mixer, double realSeconds);

  AudioSchedule schedule;
  std::vector<float> buffer;
  double lastSeconds = -1.0;
};

}  // namespace platform::web
