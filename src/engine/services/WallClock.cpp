/*
 * Reads the system clock and cuts its time since the epoch to whole seconds.
 */
#include "engine/services/WallClock.h"

#include <chrono>

namespace engine {

int64_t SystemWallClock::UnixSeconds() const {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace engine
