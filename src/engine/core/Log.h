#pragma once
// The engine log: info and error lines (and debug lines that are off by default), sent to one
// replaceable sink. Game code logs through the free functions; tests swap the sink to capture.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

using LogSink = std::function<void(const LogLine&)>;

// Replaces the sink and returns the previous one; an empty sink restores the default (stderr).
LogSink SetLogSink(LogSink sink);
// Debug lines are dropped unless enabled, so chatty stand-ins cost nothing by default.
void SetDebugLogging(bool enabled);
bool DebugLoggingEnabled();

void LogDebug(std::string_view text);
void LogInfo(std::string_view text);
void LogError(std::string_view text);

const char* LogLevelName(LogLevel level);

}  // namespace engine
