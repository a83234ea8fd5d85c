/*
 * Decides by a line's text whether it is shown now, only counted, or shown with the number held
 * back.
 */
#include "engine/core/LogThrottle.h"

#include <cstdio>

namespace engine {

std::optional<std::string> LogThrottle::Filter(const LogLine& line, double now) {
  if (line.level == LogLevel::Error) return line.text;
  if (seen.size() >= kMaxLines && seen.find(line.text) == seen.end()) seen.clear();
  auto [at, added] = seen.try_emplace(line.text);
  Seen& entry = at->second;
  if (added) {
    entry.shownAt = now;
    return line.text;
  }
  if (now - entry.shownAt < interval) {
    ++entry.held;
    return std::nullopt;
  }
  std::string text = line.text;
  // With a 1 s interval, a line at 0.0, 0.3, 0.6 and 1.2 s shows at 0.0, then at 1.2 with "2 more
  // in the last 1.2 s".
  if (entry.held > 0) {
    char since[64];
    std::snprintf(since, sizeof since, " (and %zu more in the last %.1f s)", entry.held,
                  now - entry.shownAt);
    text += since;
  }
  entry.shownAt = now;
  entry.held = 0;
  return text;
}

}  // namespace engine
