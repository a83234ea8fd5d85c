/*
 * Turns the program's arguments into an Options record or one error line, and holds the help text.
 * ParseCommandLine walks the arguments once, left to right, and stops at the first bad one. Rules
 * about flags that exclude each other wait until after the walk, so the order of flags does not
 * matter to them. Text is viewed in place while parsing and copied into strings when kept, so the
 * arguments need only live for the call.
 */
#include "app/curbside/CommandLine.h"

#include <charconv>
#include <optional>
#include <utility>

namespace app {
namespace {

constexpr uint64_t kMaxFrames = 100'000'000;  // about 19 days at 60 Hz
constexpr int kMaxWindowSide = 16384;

std::optional<uint64_t> ParseUnsigned(std::string_view text) {
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars takes digits only, with no sign or leading space, and stops at the first other
  // character, so ptr must reach the end: "12a" is refused. A number too large for 64 bits sets ec
  // instead of wrapping.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// "540x960" as two sides from 1 to kMaxWindowSide.
std::optional<std::pair<int, int>> ParseSize(std::string_view text) {
  // The first x splits the text: "540x960" gives "540" and "960", while "540x960x2" leaves "960x2"
  // as the height, which ParseUnsigned refuses.
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto w = ParseUnsigned(text.substr(0, x));
  const auto h = ParseUnsigned(text.substr(x + 1));
  // The sides are compared as 64-bit values, before the casts to int, so a huge number cannot wrap
  // into the range.
  if (!w || !h || *w == 0 || *h == 0 || *w > kMaxWindowSide || *h > kMaxWindowSide) {
    return std::nullopt;
  }
  return std::pair{static_cast<int>(*w), static_cast<int>(*h)};
}

}  // namespace

ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args) {
  ParsedCommandLine result;
  bool sizeGiven = false;
  // Gives back a copy of result with the error set. Options read before the error stay in it, so a
  // caller has to look at error first.
  auto fail = [&result](std::string message) {
    result.error = "curbside: " + std::move(message) + " (see --help)";
    return result;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view flag = args[i];
    std::optional<std::string_view> inlineValue;
    // Only flags with two dashes are split, and only at the first '=': "--report=a=b" keeps "a=b"
    // as its value.
    if (const size_t eq = flag.find('='); flag.starts_with("--") && eq != std::string_view::npos) {
      inlineValue = flag.substr(eq + 1);
      flag = flag.substr(0, eq);
    }
    // A value after '=' wins; otherwise this moves the loop's own i to consume the next argument,
    // so a branch may call it only once. The next argument is taken whatever it looks like:
    // "--seed --demo" fails because "--demo" is not a number.
    auto takeValue = [&]() -> std::optional<std::string_view> {
      if (inlineValue) return inlineValue;
      if (i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    // A flag whose branch calls takeValue must also be listed here, or its "--flag=value" form is
    // refused on the next line.
    const bool takesValue = flag == "--frames" || flag == "--seed" || flag == "--data-dir" ||
                            flag == "--screenshot" || flag == "--size" || flag == "--report" ||
                            flag == "--content";
    if (!takesValue && inlineValue) return fail("flag " + std::string(flag) + " takes no value");

    if (flag == "--headless") {
      result.options.headless = true;
    } else if (flag == "--demo") {
      result.options.demo = true;
    } else if (flag == "--bench") {
      result.options.bench = true;
    } else if (flag == "--screenshot") {
      const auto text = takeValue();
      // "--screenshot=" does carry a value, an empty one, and in Options an empty name means no
      // screenshot, so it must not pass.
      if (!text || text->empty()) return fail("--screenshot needs a file name");
      result.options.screenshot = std::string(*text);
    } else if (flag == "--size") {
      const auto text = takeValue();
      if (!text) return fail("--size needs a size such as 540x960");
      const auto size = ParseSize(*text);
      if (!size) {
        return fail("--size must be WIDTHxHEIGHT, each from 1 to " +
                    std::to_string(kMaxWindowSide) + ", got '" + std::string(*text) + "'");
      }
      result.options.width = size->first;
      result.options.height = size->second;
      // "--size 540x960" leaves the defaults unchanged, so width and height alone cannot show that
      // the flag was given.
      sizeGiven = true;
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
      // There is no range check: each 64-bit value is a valid seed, zero included.
      if (!value) {
        return fail("--seed must be a whole number from 0 to 18446744073709551615, got '" +
                    std::string(*text) + "'");
      }
      result.options.seed = *value;
    } else if (flag == "--report" || flag == "--content") {
      const auto text = takeValue();
      if (!text || text->empty()) {
        return fail(std::string(flag) + (flag == "--report" ? " needs a file" : " needs a folder"));
      }
      (flag == "--report" ? result.options.report : result.options.contentDir) = std::string(*text);
    } else if (flag == "--data-dir") {
      const auto text = takeValue();
      if (!text || text->empty()) return fail("--data-dir needs a folder");
      result.options.dataDir = std::string(*text);
    } else {
      // This branch has not called takeValue, so args[i] is still the argument being looked at.
      return fail("unknown flag '" + std::string(args[i]) + "'");
    }
  }
  const Options& o = result.options;
  const bool windowFlag = o.bench || !o.screenshot.empty() || sizeGiven;
  if (o.headless && windowFlag) {
    return fail("--headless runs without a window: it takes no --bench, --screenshot or --size");
  }
  if (!o.report.empty() && !o.headless) return fail("--report goes with --headless");
  if (o.bench && !o.screenshot.empty()) return fail("--bench and --screenshot do not mix");
  return result;
}

// The defaults are typed into this text by hand: 540x960, 600 frames and seed 1 have to follow the
// initial values in Options.
std::string UsageText() {
  return "Curbside Kitchen, an idle restaurant game.\n"
         "\n"
         "Usage: curbside [--demo] [--size WxH] [--screenshot FILE.png] [--frames N]\n"
         "       curbside --headless [--demo] [--frames N] [--seed S] [--report FILE]\n"
         "       curbside --bench [--size WxH]\n"
         "\n"
         "  (no flags)      play in a window until it is closed (or Escape)\n"
         "  --demo          the kitchen demo (chefs working the machines) instead of the game\n"
         "  --size WxH      window size (default 540x960, a phone held upright)\n"
         "  --screenshot F  draw N frames, save the last as the PNG file F and exit\n"
         "  --bench         print frames per second and draw calls of the renderer bench\n"
         "  --headless      run without a window and print a summary line\n"
         "  --frames N      frames to run headless or for --screenshot, at 60 per second\n"
         "                  (default 600)\n"
         "  --seed S        seed for the world's random numbers (default 1)\n"
         "  --report FILE   headless: write a JSON report of the run (frames, level, log)\n"
         "  --data-dir DIR  folder for saved progress (default: $CURBSIDE_DATA_DIR if set,\n"
         "                  else ~/.local/share/curbside-kitchen)\n"
         "  --content DIR   the game's content folder (default: the one it was built with)\n"
         "  --help          show this text\n"
         "  --version       show the version\n";
}

}  // namespace app
