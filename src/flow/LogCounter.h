#pragma once
// Counts the info and error lines of a run for its report:
//   {"info": n, "error": n, "lines": {"<line text>": n, ...}}
// Debug lines are not counted. Lines are listed in the order they first appeared.
//
//   LogCounter counter;
//   engine::LogSink shown = engine::SetLogSink({});  // the current sink, to keep showing lines
//   engine::SetLogSink(counter.SinkForwardingTo(shown));
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace flow {

class LogCounter {
 public:
  void Count(const engine::LogLine& line);

  size_t InfoCount() const { return infoCount; }
  size_t ErrorCount() const { return errorCount; }
  // How often the exact text was logged (info and error together).
  size_t CountOf(const std::string& text) const;

  nlohmann::ordered_json ToJson() const;

  // A sink that counts into this counter and then passes the line on to `next` (if any). The
  // counter must outlive the sink.
  engine::LogSink SinkForwardingTo(engine::LogSink next);

 private:
  size_t infoCount = 0;
  size_t errorCount = 0;
  std::vector<std::string> order;
  std::unordered_map<std::string, size_t> counts;
};

}  // namespace flow
