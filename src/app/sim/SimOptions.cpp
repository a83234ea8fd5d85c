/*
 * Turns the command line into a SimOptions or one line of error text. The parser walks the
 * arguments once, left to right, and stops at the first bad one. List values are cut at commas and
 * each part is checked by itself; a number must fill its whole text and lie in a range. The
 * strategy list is settled only after the walk, because scripts are gathered apart and go behind
 * the others.
 */
#include "app/sim/SimOptions.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <cmath>

#include "app/sim/SimRun.h"
#include "app/sim/Strategy.h"

namespace sim {

const char* const kSimUsage =
    "Usage: curbside-sim [flags]\n"
    "Plays levels x strategies x tap rates x seeds headless, in parallel, and writes a\n"
    "summary, CSV, JSON, plots and index.html to the output folder.\n"
    "  --levels L,..      level indices of game.json (default: every level)\n"
    "  --strategies S,..  greedy, return, saver, booster (default: all four)\n"
    "  --script FILE      also play a player's script (JSON, as curbside --script); repeatable\n"
    "  --taps T,..        taps per second, or hold (a finger held down) (default: 0,1,4,hold)\n"
    "  --seeds N          seeds 1 to N per combination (default 5)\n"
    "  --hours H          game-time limit per run (default 1)\n"
    "  --minutes M        the same limit in game minutes\n"
    "  --stall-minutes M  flag a run with nothing to buy for longer than this (default 5)\n"
    "  --workers N        runs at once, one process each (default: every core)\n"
    "  --out DIR          output folder (default build/sim)\n"
    "  --content DIR      the content folder to study (default: the game's own)\n"
    "  --no-plots         skip the gnuplot plots\n"
    "  --help             this text\n"
    "  --version          the version\n"
    "Exit 0 when every run finished without a stall, 1 when a run stalled, 2 on bad flags.\n";

namespace {

// Keeps empty parts: "0,,2" gives "0", "" and "2", and empty text gives one empty part, which the
// callers' checks then turn down. The parts point into text, so they live no longer than it does.
std::vector<std::string_view> SplitList(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const size_t end = comma == std::string_view::npos ? text.size() : comma;
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// from_chars stops at the first character it cannot use, so end must reach the end of the text:
// "5x" fails, and so does a leading space or plus sign. When this returns false, out may already
// hold a number that is out of range.
bool Whole(std::string_view text, int low, int high, int& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && out >= low && out <= high;
}

bool Number(std::string_view text, double low, double high, double& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  // from_chars also reads "inf" and "nan" as doubles; isfinite turns those down.
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(out) &&
         out >= low && out <= high;
}

}  // namespace

ParsedOptions ParseSimOptions(const std::vector<std::string_view>& args) {
  ParsedOptions parsed;
  SimOptions& o = parsed.options;
  std::vector<std::string> scripts;
  bool strategiesGiven = false;
  // Returns a copy of parsed with the error set. The options read so far stay in it, so error must
  // be looked at first.
  auto fail = [&](std::string line) {
    parsed.error = std::move(line);
    return parsed;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view flag = args[i];
    // No early return: the flags after --help or --version are still checked, and a bad one still
    // gives an error.
    if (flag == "--help" || flag == "--version") {
      (flag == "--help" ? o.help : o.version) = true;
      continue;
    }
    if (flag == "--no-plots") {
      o.plots = false;
      continue;
    }
    static constexpr std::string_view kValued[] = {
        "--levels", "--strategies", "--script", "--taps", "--seeds", "--hours", "--minutes",
        "--stall-minutes", "--workers", "--out", "--content"};
    if (std::find(std::begin(kValued), std::end(kValued), flag) == std::end(kValued)) {
      return fail(flag.starts_with("--") ? "unknown flag " + std::string(flag)
                                         : "unexpected argument " + std::string(flag));
    }
    if (i + 1 >= args.size()) return fail(std::string(flag) + " needs a value");
    const std::string_view value = args[++i];
    if (flag == "--levels") {
      // A repeated flag replaces the earlier list instead of adding to it; --strategies and --taps
      // do the same, and --taps also drops the default rates.
      o.levels.clear();
      for (std::string_view part : SplitList(value)) {
        int level = 0;
        if (!Whole(part, 0, 9999, level)) return fail("--levels takes level indices, like 0,2");
        o.levels.push_back(level);
      }
    } else if (flag == "--strategies") {
      strategiesGiven = true;
      o.strategies.clear();
      for (std::string_view part : SplitList(value)) {
        // Builds a strategy only to learn whether the name is known; PlayRun makes its own from
        // the name.
        if (!MakeStrategy(part)) {
          return fail("--strategies: no strategy " + std::string(part) +
                      " (greedy, return, saver, booster)");
        }
        o.strategies.emplace_back(part);
      }
    } else if (flag == "--script") {
      if (value.empty()) return fail("--script takes a file");
      scripts.push_back("script:" + std::string(value));
    } else if (flag == "--taps") {
      o.tapRates.clear();
      for (std::string_view part : SplitList(value)) {
        double rate = 0.0;
        if (part == "hold") {
          // The only way to the negative rate: a typed "-1" falls below Number's lower bound.
          rate = kHoldTaps;
        } else if (!Number(part, 0.0, 60.0, rate)) {
          return fail("--taps takes taps per second from 0 to 60, or hold");
        }
        o.tapRates.push_back(rate);
      }
    } else if (flag == "--seeds") {
      if (!Whole(value, 1, 100000, o.seeds)) return fail("--seeds takes a count from 1 to 100000");
    } else if (flag == "--hours") {
      if (!Number(value, 1e-3, 1000.0, o.hours) || o.hours <= 0.0) {
        return fail("--hours takes game hours above 0, at most 1000");
      }
    } else if (flag == "--minutes") {
      double minutes = 0.0;
      if (!Number(value, 1e-3, 60000.0, minutes)) {
        return fail("--minutes takes game minutes above 0, at most 60000");
      }
      // Shares one field with --hours, so the flag that comes last wins: --minutes 90 stores 1.5.
      o.hours = minutes / 60.0;
    } else if (flag == "--stall-minutes") {
      if (!Number(value, 0.0, 60000.0, o.stallMinutes)) {
        return fail("--stall-minutes takes minutes from 0 to 60000");
      }
    } else if (flag == "--workers") {
      if (!Whole(value, 1, 1024, o.workers)) return fail("--workers takes a count from 1 to 1024");
    } else if (flag == "--out") {
      if (value.empty()) return fail("--out takes a folder");
      o.out = std::string(value);
    } else if (flag == "--content") {
      if (value.empty()) return fail("--content takes a folder");
      o.content = std::string(value);
    }
  }
  // A script does not switch off the built-ins: --script a.json plays all four and then the
  // script, while --strategies saver --script a.json plays saver and the script, in either flag
  // order.
  if (!strategiesGiven) o.strategies = BuiltInStrategies();
  o.strategies.insert(o.strategies.end(), scripts.begin(), scripts.end());
  return parsed;
}

}  // namespace sim
