/*
 * Counts info and error lines by level and by exact text as they pass through a sink, and turns
 * the totals into a JSON report.
 */
#include "flow/LogCounter.h"

#include <utility>

namespace flow {

void LogCounter::Count(const engine::LogLine& line) {
  if (line.level == engine::LogLevel::Info) {
    ++infoCount;
  } else if (line.level == engine::LogLevel::Error) {
    ++errorCount;
  } else {
    return;
  }
  // A known text returns its entry, a new one starts at 0; added is true only the first time, so
  // order lists each text once.
  auto [at, added] = counts.try_emplace(line.text, 0);
  if (added) order.push_back(line.text);
  ++at->second;
}

size_t LogCounter::CountOf(const std::string& text) const {
  const auto found = counts.find(text);
  return found == counts.end() ? 0 : found->second;
}

nlohmann::ordered_json LogCounter::ToJson() const {
  nlohmann::ordered_json lines = nlohmann::ordered_json::object();
  // The map has no order of its own, so the list supplies it; Count puts every listed text in the
  // map, so at finds it.
  for (const std::string& text : order) lines[text] = counts.at(text);
  nlohmann::ordered_json report = nlohmann::ordered_json::object();
  report["info"] = infoCount;
  report["error"] = errorCount;
  report["lines"] = std::move(lines);
  return report;
}

engine::LogSink LogCounter::SinkForwardingTo(engine::LogSink next) {
  return [this, next = std::move(next)](const engine::LogLine& line) {
    Count(line);
    if (next) next(line);
  };
}

}  // namespace flow
