/*
 * Sends lines from the free functions through Emit to one process-wide sink, by default a
 * throttled writer to stderr. The sink and the debug flag are function-local statics, built on
 * first use, so logging works even while other globals are still being initialised. The debug flag
 * is tested before Emit, so a replacement sink gets no LogDebug lines either while it is off.
 */
#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <utility>

#include "engine/core/LogThrottle.h"

namespace engine {
namespace {

// The console: a line that repeats shows once a second (real time) with its count.
void DefaultSink(const LogLine& line) {
  // Static, because the throttle must remember earlier lines between calls.
  static LogThrottle throttle;
  const double now = std::chrono::duration<double>(
                         std::chrono::steady_clock::now().time_since_epoch())
                         .count();
  if (const std::optional<std::string> text = throttle.Filter(line, now)) {
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(line.level), text->c_str());
  }
}

LogSink& Sink() {
  static LogSink sink = DefaultSink;
  return sink;
}

bool& DebugFlag() {
  static bool enabled = false;
  return enabled;
}

void Emit(LogLevel level, std::string_view text) { Sink()(LogLine{level, std::string(text)}); }

}  // namespace

LogSink SetLogSink(LogSink sink) {
  LogSink previous = std::move(Sink());
  // The move above leaves the stored function unspecified, so it must be assigned again on both
  // branches.
  Sink() = sink ? std::move(sink) : LogSink(DefaultSink);
  return previous;
}

void SetDebugLogging(bool enabled) { DebugFlag() = enabled; }
bool DebugLoggingEnabled() { return DebugFlag(); }

void LogDebug(std::string_view text) {
  if (DebugFlag()) Emit(LogLevel::Debug, text);
}
void LogInfo(std::string_view text) { Emit(LogLevel::Info, text); }
void LogError(std::string_view text) { Emit(LogLevel::Error, text); }

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

}  // namespace engine
