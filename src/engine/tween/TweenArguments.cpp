/*
 * Replaces unusable tween arguments with harmless ones and logs what was passed, so callers can
 * store the result without checking it.
 */
#include "engine/tween/TweenArguments.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

float CheckedSeconds(float seconds, const char* operation, const char* what) {
  // NaN fails the comparison; positive infinity passes it and is caught by isfinite.
  if (seconds >= 0.0f && std::isfinite(seconds)) return seconds;
  LogError(std::string(operation) + ": the " + what +
           " must be a finite number of seconds of 0 or more, got " + std::to_string(seconds) +
           "; using 0");
  return 0.0f;
}

int CheckedLoops(int count, const char* operation) {
  if (count >= 1 || count == -1) return count;
  LogError(std::string(operation) + ": the count must be 1 or more, or -1 for endless, got " +
           std::to_string(count) + "; playing once");
  return 1;
}

}  // namespace engine
