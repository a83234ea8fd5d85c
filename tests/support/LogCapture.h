#pragma once
// Captures engine log lines for the lifetime of the object, restoring the previous sink after.
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<engine::LogLine>& Lines() const { return lines; }
  std::vector<std::string> Errors() const;
  std::vector<std::string> Infos() const;
  // True when some line of the level contains the text.
  bool Has(engine::LogLevel level, const std::string& text) const;
  void Clear() { lines.clear(); }

 private:
  std::vector<engine::LogLine> lines;
  engine::LogSink previous;
};

}  // namespace testing_support
