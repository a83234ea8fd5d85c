/*
 * Turns the arguments into an Options value or one error line, and builds the help text. A single
 * pass reads the flags, and the small parsers at the top hand back nullopt for text they cannot
 * use in full. Rules between flags wait until that pass is over, so the order of the flags does
 * not matter. The first failure ends the parse and the options returned with it may be half
 * filled, so a caller has to look at the error before it uses them. The help text is built
 * separately and takes its purchase actions from the content table.
 */
#include "session/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "content/UpgradeKind.h"
#include "session/DevCommands.h"

namespace app {
namespace {

constexpr uint64_t kMaxFrames = 100'000'000;  // about 19 days at 60 Hz
constexpr int kMaxWindowSide = 16384;
constexpr double kMaxSeconds = 1'000'000.0;  // about 11 days
constexpr double kMaxTapRate = 60.0;         // one per frame
constexpr int32_t kMaxLevel = 1'000'000;

// Accepts decimal digits only, and only when they fill the whole text. from_chars skips no spaces
// and reads no sign for an unsigned type, so "-1", "+5" and " 7" fail; "12x" leaves ptr short of
// end, and a number beyond 64 bits sets ec.
std::optional<uint64_t> ParseUnsigned(std::string_view text) {
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// "540x960" as two sides from 1 to kMaxWindowSide.
std::optional<std::pair<int, int>> ParseSize(std::string_view text) {
  // The first x splits the text: in "540x960" it is at index 3, which gives "540" and "960".
  // "540x960x2" leaves "960x2" as the second part, which ParseUnsigned refuses, and "x960" fails
  // on its empty first part.
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto w = ParseUnsigned(text.substr(0, x));
  const auto h = ParseUnsigned(text.substr(x + 1));
  // The limit is tested on the 64-bit values, before the casts to int, so a huge side cannot wrap
  // round to a small one.
  if (!w || !h || *w == 0 || *h == 0 || *w > kMaxWindowSide || *h > kMaxWindowSide) {
    return std::nullopt;
  }
  return std::pair{static_cast<int>(*w), static_cast<int>(*h)};
}

// A decimal number from min to max (no exponent tricks needed: from_chars reads plain forms).
std::optional<double> ParseNumber(std::string_view text, double min, double max) {
  double value = 0.0;
#if defined(_LIBCPP_VERSION)
  // The browser build's libc++ has no floating-point from_chars: strtod on the digits alone.
  const std::string copy(text);
  // strtod wants a terminated string, which a string_view does not promise, hence the copy. By
  // itself it would also take leading spaces, "inf", "nan", "0x10" and "1e3"; the character check
  // keeps those out.
  if (copy.empty() || copy.find_first_not_of("0123456789.-") != std::string::npos) {
    return std::nullopt;
  }
  char* stop = nullptr;
  value = std::strtod(copy.c_str(), &stop);
  // "1.2.3" and "5-3" pass the character check, but strtod stops after "1.2" and "5", so stop is
  // not at the end of the copy and the text is refused.
  if (stop != copy.c_str() + copy.size() || !(value >= min && value <= max)) return std::nullopt;
#else
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars can read "nan", and every ordered comparison with NaN is false. Negating the
  // inside-the-range test therefore refuses it, while "value < min || value > max" would let it
  // through.
  if (text.empty() || ec != std::errc() || ptr != end || !(value >= min && value <= max)) {
    return std::nullopt;
  }
#endif
  return value;
}

// "Add Chef"@30: a known command label, then the game second to run it at.
std::optional<DevCommandAt> ParseDevCommand(std::string_view text) {
  // Splits at the last @: "Add Chef@30" has it at index 8, giving the label "Add Chef" and 30.0
  // seconds. The quotes shown to the user are for the shell, which strips them; a label that still
  // held them would match no command. Second 0 is allowed.
  const size_t at = text.rfind('@');
  if (at == std::string_view::npos) return std::nullopt;
  const std::string label(text.substr(0, at));
  const auto seconds = ParseNumber(text.substr(at + 1), 0.0, kMaxSeconds);
  if (!seconds || !IsDevCommand(label)) return std::nullopt;
  return DevCommandAt{label, *seconds};
}

}  // namespace

// Expects the flags alone: the loop starts at args[0], so a program name there would be refused as
// an unknown flag. A setting given twice keeps its last value, except --dev-command, which adds to
// a list.
ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args) {
  ParsedCommandLine result;
  // Size, frames and seed have real defaults, so "--frames 600" leaves the same Options as no flag
  // at all. These three remember that the flag was typed, for the rules after the loop.
  bool sizeGiven = false;
  bool framesGiven = false;
  bool seedGiven = false;
  // Stores the message in the shared result and returns a copy of it. Callers must write "return
  // fail(...)"; without the return the parse would carry on with the error already set.
  auto fail = [&result](std::string message) {
    result.error = "curbside: " + std::move(message) + " (see --help)";
    return result;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view flag = args[i];
    std::optional<std::string_view> inlineValue;
    // Handles the "--flag=value" form. The cut is at the first =, so "--data-dir=a=b" becomes the
    // flag "--data-dir" with the value "a=b". An argument without the two dashes is left whole.
    if (const size_t eq = flag.find('='); flag.starts_with("--") && eq != std::string_view::npos) {
      inlineValue = flag.substr(eq + 1);
      flag = flag.substr(0, eq);
    }
    // Gives the value after =, or else the next argument, whatever it looks like. Taking the next
    // one advances the loop's own i, so that argument is not read again as a flag; a branch should
    // therefore call this once. Nothing comes back when the flag was the last argument.
    auto takeValue = [&]() -> std::optional<std::string_view> {
      if (inlineValue) return inlineValue;
      if (i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    // Has to name each flag whose branch below calls takeValue. One left out would still work as
    // "--flag value", but its "--flag=value" form would be refused by the check that follows.
    const bool takesValue = flag == "--frames" || flag == "--seed" || flag == "--data-dir" ||
                            flag == "--screenshot" || flag == "--size" || flag == "--report" ||
                            flag == "--content" || flag == "--seconds" || flag == "--level" ||
                            flag == "--tap-rate" || flag == "--dev-command" || flag == "--script" ||
                            flag == "--audio-dump" || flag == "--replay";
    if (!takesValue && inlineValue) return fail("flag " + std::string(flag) + " takes no value");

    if (flag == "--headless") {
      result.options.headless = true;
    } else if (flag == "--demo") {
      result.options.demo = true;
    } else if (flag == "--bench") {
      result.options.bench = true;
    } else if (flag == "--screenshot") {
      const auto text = takeValue();
      // "--screenshot=" gives an empty value rather than none. An empty string in Options means
      // the flag was not given, so it is refused here, and the other file and folder flags do the
      // same.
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
      sizeGiven = true;
    } else if (flag == "--help" || flag == "-h") {
      // Only notes the request and goes on, so "--help --bogus" still ends in an error.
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
      framesGiven = true;
    } else if (flag == "--seed") {
      const auto text = takeValue();
      if (!text) return fail("--seed needs a number");
      const auto value = ParseUnsigned(*text);
      // Zero is a valid seed and so is the largest 64-bit number, so the only upper limit is the
      // overflow check inside ParseUnsigned.
      if (!value) {
        return fail("--seed must be a whole number from 0 to 18446744073709551615, got '" +
                    std::string(*text) + "'");
      }
      result.options.seed = *value;
      seedGiven = true;
    } else if (flag == "--script") {
      const auto text = takeValue();
      if (!text || text->empty()) return fail("--script needs a file");
      result.options.script = std::string(*text);
    } else if (flag == "--audio-dump") {
      const auto text = takeValue();
      if (!text || text->empty()) return fail("--audio-dump needs a file");
      result.options.audioDump = std::string(*text);
    } else if (flag == "--replay") {
      const auto text = takeValue();
      if (!text || text->empty()) return fail("--replay needs a replay file");
      result.options.replay = std::string(*text);
    } else if (flag == "--mute") {
      result.options.mute = true;
    } else if (flag == "--wall-clock") {
      result.options.wallClock = true;
    } else if (flag == "--report" || flag == "--content") {
      // Both flags store a path, so they share one branch; the conditional at its end picks which
      // of the two strings is assigned.
      const auto text = takeValue();
      if (!text || text->empty()) {
        return fail(std::string(flag) + (flag == "--report" ? " needs a file" : " needs a folder"));
      }
      (flag == "--report" ? result.options.report : result.options.contentDir) = std::string(*text);
    } else if (flag == "--seconds") {
      const auto text = takeValue();
      const auto value = text ? ParseNumber(*text, 0.0, kMaxSeconds) : std::nullopt;
      // ParseNumber's range includes 0, but 0 seconds in Options means not given, so it is refused
      // separately. A missing value ends in the same message, shown as ''.
      if (!value || *value <= 0.0) {
        return fail("--seconds must be a number of game seconds above 0 and at most " +
                    std::to_string(static_cast<int>(kMaxSeconds)) + ", got '" +
                    std::string(text.value_or("")) + "'");
      }
      result.options.seconds = *value;
    } else if (flag == "--level") {
      const auto text = takeValue();
      const auto value = text ? ParseUnsigned(*text) : std::nullopt;
      // ParseUnsigned reads no minus sign, so the -1 that stands for the saved level cannot be
      // typed. The limit also makes the cast to int32_t below lossless.
      if (!value || *value > static_cast<uint64_t>(kMaxLevel)) {
        return fail("--level must be a level index from 0 to " + std::to_string(kMaxLevel) +
                    ", got '" + std::string(text.value_or("")) + "'");
      }
      result.options.level = static_cast<int32_t>(*value);
    } else if (flag == "--tap-rate") {
      const auto text = takeValue();
      const auto value = text ? ParseNumber(*text, 0.0, kMaxTapRate) : std::nullopt;
      // Unlike --seconds, a rate of 0 is accepted; it equals the default, so the later rules treat
      // it as not given.
      if (!value) {
        return fail("--tap-rate must be taps per second from 0 to " +
                    std::to_string(static_cast<int>(kMaxTapRate)) + ", got '" +
                    std::string(text.value_or("")) + "'");
      }
      result.options.tapRate = *value;
    } else if (flag == "--dev") {
      result.options.dev = true;
    } else if (flag == "--dev-command") {
      const auto text = takeValue();
      // The label and the time are checked here, but whether --dev was given is checked after the
      // loop, since it may come later. Commands are kept in the order typed, not sorted by time.
      const auto command = text ? ParseDevCommand(*text) : std::nullopt;
      if (!command) {
        return fail("--dev-command must be \"LABEL\"@SECONDS with LABEL one of " +
                    DevCommandList() + ", got '" + std::string(text.value_or("")) + "'");
      }
      result.options.devCommands.push_back(*command);
    } else if (flag == "--data-dir") {
      const auto text = takeValue();
      if (!text || text->empty()) return fail("--data-dir needs a folder");
      result.options.dataDir = std::string(*text);
    } else {
      // No branch took a value, so i is still at the argument that matched nothing. Stray words
      // end here too, as there are no positional arguments.
      return fail("unknown flag '" + std::string(args[i]) + "'");
    }
  }
  // From here on only combinations are checked, and the first broken rule is the one reported. The
  // replay rule does not list --dev-command: together with --dev it is stopped by o.dev, and
  // without --dev by the later rules.
  const Options& o = result.options;
  // A replay brings its own seed, level, saves and player.
  if (!o.replay.empty() &&
      (o.demo || o.bench || !o.screenshot.empty() || sizeGiven || framesGiven || seedGiven ||
       o.seconds > 0.0 || o.level >= 0 || o.tapRate > 0.0 || o.dev || !o.script.empty() ||
       !o.audioDump.empty() || !o.dataDir.empty() || o.wallClock)) {
    return fail("--replay takes only --headless, --report, --content and --mute");
  }
  // sizeGiven is used instead of comparing width and height, so typing the default "540x960" with
  // --headless is refused as well.
  const bool windowFlag = o.bench || !o.screenshot.empty() || sizeGiven;
  if (o.headless && windowFlag) {
    return fail("--headless runs without a window: it takes no --bench, --screenshot or --size");
  }
  if (!o.report.empty() && !o.headless) return fail("--report goes with --headless");
  if (!o.audioDump.empty() && (!o.headless || o.demo)) {
    return fail("--audio-dump goes with --headless (the game, not --demo)");
  }
  if (o.mute && o.headless) return fail("--mute goes with the window: --headless is silent");
  if (o.wallClock && !o.headless) {
    return fail("--wall-clock goes with --headless: the window always keeps the time away");
  }
  // --level is not in this list because a window run can start at a chosen level too.
  if (!o.headless &&
      (o.seconds > 0.0 || o.tapRate > 0.0 || !o.devCommands.empty() || !o.script.empty())) {
    return fail("--seconds, --tap-rate, --script and --dev-command go with --headless");
  }
  // frames holds 600 even when nobody asked for it, so only framesGiven can tell a real conflict
  // from the default.
  if (o.seconds > 0.0 && framesGiven) return fail("give --frames or --seconds, not both");
  // A command that gets this far already has --headless, by the rule above, so --dev-command needs
  // both flags.
  if (!o.devCommands.empty() && !o.dev) return fail("--dev-command needs --dev");
  if (o.demo && (o.level >= 0 || o.dev))
    return fail("--level and --dev go with the game, not --demo");
  if (o.bench && !o.screenshot.empty()) return fail("--bench and --screenshot do not mix");
  return result;
}

std::string UsageText() {
  // The script's purchase actions, from the one table of kinds.
  constexpr std::string_view kIndent = "                  ";
  std::string purchases;
  std::string line(kIndent);
  for (const content::UpgradeKindInfo& info : content::kUpgradeKindInfo) {
    // The 1 is for the comma; the space after it is dropped when the line wraps. With 70
    // characters in line, a 9-letter action makes 80 and fits, while a 10-letter one makes 81 and
    // starts a new line.
    if (line.size() + info.action.size() + 1 > 80) {
      line.pop_back();  // the space after the comma
      purchases += line + "\n";
      line = kIndent;
    }
    line += info.action;
    line += ", ";
  }
  // Drops only the last space. The comma stays, because the help text goes on with BuyTruckPart
  // right after this block.
  line.pop_back();
  purchases += line + "\n";
  // Only the purchase lines are generated. The defaults (600 frames, seed 1, 540x960) and the
  // developer command labels are typed out here, so a change to Options or to the label tables has
  // to be repeated in this text.
  return "Curbside Kitchen, an idle restaurant game.\n"
         "\n"
         "Usage: curbside [--level N] [--data-dir DIR] [--dev] [--content DIR] [--size WxH]\n"
         "                [--mute] [--screenshot FILE.png] [--frames N]\n"
         "       curbside --demo [--size WxH]\n"
         "       curbside --headless [--frames N | --seconds S] [--seed S] [--data-dir DIR]\n"
         "                [--level N] [--tap-rate R] [--script FILE] [--report FILE]\n"
         "                [--dev --dev-command C@T] [--audio-dump FILE.wav]\n"
         "       curbside --headless --demo [--frames N] [--seed S]\n"
         "       curbside --bench [--level N] [--size WxH]\n"
         "       curbside --replay FILE [--headless [--report FILE]] [--content DIR] [--mute]\n"
         "\n"
         "  (no flags)      play in a window until it is closed (Escape pauses)\n"
         "  --mute          play without sound (no sound device is opened)\n"
         "  --demo          the kitchen demo (chefs working the machines) instead of the game\n"
         "  --size WxH      window size (default 540x960, a phone held upright)\n"
         "  --screenshot F  draw N frames, save the last as the PNG file F and exit\n"
         "  --bench         print frames per second and draw calls of the renderer bench;\n"
         "                  with --level N, of that level's scene too (on a throw-away save)\n"
         "  --headless      run without a window and print a summary line\n"
         "  --frames N      frames to run headless or for --screenshot, at 60 per second\n"
         "                  (default 600)\n"
         "  --seed S        seed for the world's random numbers (default 1)\n"
         "  --report FILE   headless: write a JSON report of the run (frames, level, log)\n"
         "  --audio-dump F  headless: write what the game would play (effects and music, as\n"
         "                  the saved settings allow) to F, a 16-bit stereo WAV at 44100 Hz\n"
         "  --seconds S     headless: run S seconds of game time (instead of --frames)\n"
         "  --level N       start level index N instead of the saved one (the save is unchanged)\n"
         "  --tap-rate R    headless: tap the play area R times per second\n"
         "  --script FILE   headless: a JSON list of {\"t\": seconds, \"do\": action}, done at\n"
         "                  game second t; the actions are tap, hold (a finger held on the\n"
         "                  play area for \"seconds\": S),\n" +
         purchases +
         "                  BuyTruckPart, BuyTruckPart2 (with \"marker\": N, the segment\n"
         "                  marker's index) and RestartLevel; a purchase the buttons would\n"
         "                  refuse is refused\n"
         "  --wall-clock    headless: pay the time away since the last run by the device's\n"
         "                  clock, as the window does (off: a run repeats for its seed)\n"
         "  --dev           developer commands: a panel in the window; --dev-command headless\n"
         "  --dev-command C@T  headless, with --dev: run command C (\"Add Chef\", \"Add "
         "Pedestrian\",\n"
         "                  \"Add Customer\", \"Add Counter\", \"Add Machine\", and on truck "
         "levels\n"
         "                  \"Truck: Update Money\", \"Truck: Add Chef\", \"Truck: Add "
         "Customer\")\n"
         "                  at game second T\n"
         "  --replay FILE   play a recorded session again (the data folder's replays/ keeps\n"
         "                  the last 5) on a private copy of its saves; checks its state hashes\n"
         "                  and names the first frame that differs (exit 1); a file made by\n"
         "                  another version or with other content is refused (exit 2)\n"
         "  --data-dir DIR  folder for saved progress and events.jsonl (default:\n"
         "                  $CURBSIDE_DATA_DIR if set, else ~/.local/share/curbside-kitchen);\n"
         "                  without it a headless run plays on the player's own save\n"
         "  --content DIR   the game's content folder (default: the one installed with it;\n"
         "                  run from the build tree, the source tree's)\n"
         "  --help          show this text\n"
         "  --version       show the version\n";
}

}  // namespace app
