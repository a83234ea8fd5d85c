#include "platform/web/AudioSchedule.h"

#include <algorithm>
#include <cmath>

namespace platform::web {

double AudioSchedule::Lead() const {
  // The next gap may be as long as the longest lately; the buffer must last it, and then
  // still be far enough ahead to be followed on.
  return std::clamp(longestGap + kLateSeconds + 0.01, kLeadSeconds, kMaxLeadSeconds);
}

AudioSlot AudioSchedule::Next(double now) {
  if (!std::isfinite(now) || now < 0.0) return {};
  if (lastNow >= 0.0 && now >= lastNow) {
    const double gap = now - lastNow;
    longestGap = std::max(gap, longestGap - gap * kLeadShrinkPerSecond);
  }
  lastNow = now;
  const auto nowFrame = static_cast<int64_t>(std::ceil(now * rate));
  const auto lateFrames = static_cast<int64_t>(std::lround(kLateSeconds * rate));
  AudioSlot slot;
  int64_t start = queuedEnd;
  if (queuedEnd < 0 || queuedEnd - nowFrame < lateFrames) {
    if (queuedEnd >= 0) ++underruns;  // a start after Restart is no underrun
    start = nowFrame + static_cast<int64_t>(std::lround(kStartSeconds * rate));
    slot.fadeIn = true;
  }
  const int64_t target = nowFrame + static_cast<int64_t>(std::lround(Lead() * rate));
  const int64_t frames = target - start;
  if (frames < static_cast<int64_t>(kMinFrames)) return {};
  queuedEnd = start + frames;
  slot.frames = static_cast<uint32_t>(frames);
  slot.start = static_cast<double>(start) / rate;
  return slot;
}

double AudioSchedule::Queued(double now) const {
  if (queuedEnd < 0) return 0.0;
  return std::max(0.0, EndSeconds() - now);
}

}  // namespace platform::web
