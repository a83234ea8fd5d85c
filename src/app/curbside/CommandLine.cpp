#include "app/curbside/CommandLine.h"

#include <charconv>
#include <optional>

namespace app {
namespace {

constexpr uint64_t kMaxFrames = 100'000'000;  // about 19 days at 60 Hz

std::optional<uint64_t> ParseUnsigned(std::string_view text) {
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args) {
  ParsedCommandLine result;
  auto fail = [&result](std::string message) {
    result.error = "curbside: " + std::move(message) + " (see --help)";
    return result;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view flag = args[i];
    std::optional<std::string_view> inlineValue;
    if (const size_t eq = flag.find('='); flag.starts_with("--") && eq != std::string_view::npos) {
      inlineValue = flag.substr(eq + 1);
      flag = flag.substr(0, eq);
    }
    auto takeValue = [&]() -> std::optional<std::string_view> {
      if (inlineValue) return inlineValue;
      if (i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    const bool takesValue = flag == "--frames" || flag == "--seed" || flag == "--data-dir";
    if (!takesValue && inlineValue) return fail("flag " + std::string(flag) + " takes no value");

    if (flag == "--headless") {
      result.options.headless = true;
    } else if (flag == "--help" || flag == "-h") {
      result.options.help = true;
    } else if (flag == "--version") {
      result.options.version = true;
    } else if (flag == "--frames") {
      const auto text = takeValue();
      if (!text) return fail("--frames needs a number of frames");
      const auto value = ParseUnsigned(*text);
      if (!value || *value == 0 || *value > kMaxFrames) {
        return fail("--frames must be a whole number from 1 to " + std::to_string(kMaxFrames) +
                    ", got '" + std::string(*text) + "'");
      }
      result.options.frames = *value;
    } else if (flag == "--seed") {
      const auto text = takeValue();
      if (!text) return fail("--seed needs a number");
      const auto value = ParseUnsigned(*text);
      if (!value) {
        return fail("--seed must be a whole number from 0 to 18446744073709551615, got '" +
                    std::string(*text) + "'");
      }
      result.options.seed = *value;
    } else if (flag == "--data-dir") {
      const auto text = takeValue();
      if (!text || text->empty()) return fail("--data-dir needs a folder");
      result.options.dataDir = std::string(*text);
    } else {
      return fail("unknown flag '" + std::string(args[i]) + "'");
    }
  }
  return result;
}

std::string UsageText() {
  return "Curbside Kitchen, an idle restaurant game.\n"
         "\n"
         "Usage: curbside [--headless] [--frames N] [--seed S] [--data-dir DIR]\n"
         "\n"
         "  --headless      run without a window and print a summary line\n"
         "  --frames N      frames to run headless, at 60 per second (default 600)\n"
         "  --seed S        seed for the world's random numbers (default 1)\n"
         "  --data-dir DIR  folder for saved progress (default: $CURBSIDE_DATA_DIR if set,\n"
         "                  else ~/.local/share/curbside-kitchen)\n"
         "  --help          show this text\n"
         "  --version       show the version\n";
}

}  // namespace app
