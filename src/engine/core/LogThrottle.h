#pragma once
// Keeps a console readable when one info line repeats thousands of times a game-hour: such a
// line is shown at most once per interval, with how often it came meanwhile. Only what is
// shown is thinned; sinks that count (reports) still see every line. Errors always show.
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {

class LogThrottle {
 public:
  explicit LogThrottle(double intervalSeconds = 1.0) : interval(intervalSeconds) {}

  // The text to show for `line` logged at `now` (seconds on any steady clock), or nothing.
  std::optional<std::string> Filter(const LogLine& line, double now);

 private:
  struct Seen {
    double shownAt = 0.0;
    size_t held = 0;  // repeats not shown since
  };
  // Distinct lines remembered at most; past it the memory starts afresh.
  static constexpr size_t kMaxLines = 4096;

  double interval;
  std::unordered_map<std::string, Seen> seen;
};

}  // namespace engine
