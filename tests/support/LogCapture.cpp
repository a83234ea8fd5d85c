/*
 * Collects engine log lines in arrival order while the object lives, then gives the earlier sink
 * back. Nested captures must therefore end in reverse order of creation.
 */
#include "support/LogCapture.h"

namespace testing_support {

// The sink holds this object's address, so the object must stay in place until the destructor
// swaps the sink out.
LogCapture::LogCapture() {
  previous = engine::SetLogSink([this](const engine::LogLine& line) { lines.push_back(line); });
}

LogCapture::~LogCapture() { engine::SetLogSink(std::move(previous)); }

std::vector<std::string> LogCapture::Errors() const {
  std::vector<std::string> out;
  for (const auto& line : lines) {
    if (line.level == engine::LogLevel::Error) out.push_back(line.text);
  }
  return out;
}

std::vector<std::string> LogCapture::Infos() const {
  std::vector<std::string> out;
  for (const auto& line : lines) {
    if (line.level == engine::LogLevel::Info) out.push_back(line.text);
  }
  return out;
}

bool LogCapture::Has(engine::LogLevel level, const std::string& text) const {
  for (const auto& line : lines) {
    if (line.level == level && line.text.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace testing_support
