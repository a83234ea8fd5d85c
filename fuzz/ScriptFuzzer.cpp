// The headless player's script reader on any text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "session/PlayerScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::SetLogSink([](const engine::LogLine&) {});
  const std::string text(reinterpret_cast<const char*>(data), size);
  const app::PlayerScript script = app::ParsePlayerScript(text, "script.json");
  // An error is one line of bounded length.
  if (script.error.find('\n') != std::string::npos || script.error.size() > 4096) __builtin_trap();
  return 0;
}
