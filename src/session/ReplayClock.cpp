/*
 * Passes device time through while reporting each reading, or hands out recorded readings one by
 * one, 0 when there are none.
 */
#include "session/ReplayClock.h"

namespace app {

int64_t RecordingClock::UnixSeconds() const {
  const int64_t now = device.UnixSeconds();
  if (heard) heard(now);
  return now;
}

int64_t ReplayedClock::UnixSeconds() const {
  if (readings.empty()) return 0;
  const int64_t reading = readings[next < readings.size() ? next : readings.size() - 1];
  if (next < readings.size()) ++next;
  return reading;
}

}  // namespace app
