#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

void DefaultSink(const LogLine& line) {
  std::fprintf(stderr, "[%s] %s\n", LogLevelName(line.level), line.text.c_str());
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
