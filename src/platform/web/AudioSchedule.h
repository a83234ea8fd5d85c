#pragma once
// Where the browser's next buffer of sound goes on the audio context's timeline. The page
// renders the mixer once per display frame and queues the result as one buffer that starts
// exactly where the last one ends, so the context holds a lead ahead of its clock: at least
// kLeadSeconds, more while display frames come further apart than that (a slow phone, a busy
// page), as much as the longest recent gap between frames needs, up to kMaxLeadSeconds; the
// lead shrinks back slowly once frames come often again. When the buffers fall behind (a
// stalled frame) or nothing is queued (the first buffer, a return from a pause), the next one
// starts a little ahead of the clock and fades in; the buffer before a gap fades out on its
// own (the bridge cancels that fade whenever a buffer follows on time). Positions are whole
// frames, so buffers meet sample for sample. Kept free of emscripten so its rules are tested
// on every build.
#include <cstdint>

namespace platform::web {

struct AudioSlot {
  uint32_t frames = 0;   // to render now; 0: nothing this frame
  double start = 0.0;    // context seconds
  bool fadeIn = false;   // after a gap: nothing plays right before it
};

class AudioSchedule {
 public:
  // Queued sound kept ahead of the context's clock while frames come often.
  static constexpr double kLeadSeconds = 0.08;
  // The most it grows to when they do not.
  static constexpr double kMaxLeadSeconds = 0.3;
  // How fast a grown lead shrinks back: seconds per second of steady frames.
  static constexpr double kLeadShrinkPerSecond = 0.05;
  // How far ahead of the clock the first buffer after a gap starts.
  static constexpr double kStartSeconds = 0.03;
  // Less than this still queued: too late to follow on (the tail's fade-out may have begun),
  // so the next buffer starts afresh.
  static constexpr double kLateSeconds = 0.02;
  // Smaller top-ups wait for the next frame.
  static constexpr uint32_t kMinFrames = 256;

  explicit AudioSchedule(int sampleRate) : rate(sampleRate) {}

  // The buffer to render and queue now, the context's clock reading `now`.
  AudioSlot Next(double now);
  // Nothing is queued any more (the context was suspended, its buffers dropped); the time
  // until the next call is no gap between frames.
  void Restart() {
    queuedEnd = -1;
    lastNow = -1.0;
  }
  bool Empty() const { return queuedEnd < 0; }
  // The queued sound has played out by `now` (true when nothing is queued).
  bool Drained(double now) const { return queuedEnd < 0 || EndSeconds() <= now; }
  // Seconds of sound queued beyond `now`.
  double Queued(double now) const;
  // Gaps in a stream that was playing: the buffers fell behind the clock.
  int Underruns() const { return underruns; }
  // The lead kept now, in seconds.
  double Lead() const;

 private:
  double EndSeconds() const { return static_cast<double>(queuedEnd) / rate; }

  int rate;
  int64_t queuedEnd = -1;  // the frame where the queued sound ends; -1: nothing queued
  double lastNow = -1.0;   // the clock at the previous call; -1: none since a restart
  double longestGap = 0.0; // between calls, decaying
  int underruns = 0;
};

}  // namespace platform::web
