// curbside-soak: long runs of every level (one process each, all at once) with a random player,
// checking the game's invariants every game minute. Exit 0 when every run held, 1 when one
// broke, 2 on bad flags.
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/soak/SoakRun.h"
#include "content/ContentLoader.h"

namespace {

constexpr const char* kUsage =
    "Usage: curbside-soak [--hours H] [--level N] [--seed S] [--memory] [--work-dir DIR]\n"
    "Plays every level for many game hours with a random player, checking the game's\n"
    "invariants every game minute. Exit 0 when every run held, 1 when one broke, 2 on bad\n"
    "flags.\n"
    "  --hours H     game hours per level (default 24)\n"
    "  --level N     only level N (default: every level of game.json, at once)\n"
    "  --seed S      the world's and the player's seed (default 1)\n"
    "  --memory      also check that memory stays flat (for an optimised build)\n"
    "  --work-dir D  where each run's data folder goes (default: a new temporary folder)\n"
    "  --help        this text\n"
    "  --version     the version\n";

// The whole text has to be a number: 24h stops after two characters and is refused. stod throws on
// text without a number and on overflow, which also counts as refused, and a NaN fails the range
// test.
bool ParseNumber(std::string_view text, double& out) {
  try {
    size_t used = 0;
    out = std::stod(std::string(text), &used);
    return used == text.size() && out > 0.0 && out <= 1e6;
  } catch (...) {
    return false;
  }
}

// from_chars takes no leading space or plus sign and reports overflow as an error. For a signed T
// the last test refuses negatives, which keeps -1 free for main to mean all levels; an unsigned T
// refuses the minus sign while parsing.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && out >= 0;
}

int Usage(const std::string& problem) {
  std::fprintf(stderr, "curbside-soak: %s\n%s", problem.c_str(), kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  app::SoakOptions base;
  int onlyLevel = -1;
  std::filesystem::path work;
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view flag = args[i];
    // A flag that needs a value but comes last matches none of the branches below and ends in the
    // final else.
    const bool hasValue = i + 1 < args.size();
    if (flag == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (flag == "--version") {
      std::printf("curbside-soak %s\n", CURBSIDE_VERSION);
      return 0;
    } else if (flag == "--memory") {
      base.checkMemory = true;
    } else if (flag == "--hours" && hasValue) {
      if (!ParseNumber(args[++i], base.hours)) return Usage("--hours takes a number above 0");
    } else if (flag == "--level" && hasValue) {
      if (!ParseWhole(args[++i], onlyLevel)) return Usage("--level takes a level index");
    } else if (flag == "--seed" && hasValue) {
      if (!ParseWhole(args[++i], base.seed)) return Usage("--seed takes a whole number");
    } else if (flag == "--work-dir" && hasValue) {
      work = std::string(args[++i]);
    } else {
      return Usage("unknown or incomplete flag " + std::string(flag));
    }
  }
  // Loaded in the parent to learn how many levels there are, before anything is forked.
  const content::ContentResult content = content::LoadGameContent(content::DefaultContentFolder());
  if (!content.Ok()) {
    std::fprintf(stderr, "curbside-soak: %s\n", content.error.c_str());
    return 2;
  }
  const int levels = static_cast<int>(content.content.levels.size());
  if (onlyLevel >= levels) return Usage("--level: game.json has " + std::to_string(levels));
  if (work.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "curbside-soak-XXXXXX").string();
    // mkdtemp replaces the XXXXXX inside the string, so it needs a writable buffer, and work is
    // set afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) return Usage("cannot make a temporary folder");
    work = pattern;
  }

  // One process per level: the game's managers are one per process.
  std::vector<std::pair<int, pid_t>> runs;
  // All children are started before the first wait, so the levels run side by side. Each child
  // leaves through _Exit inside the loop and so does not fork again or reach the waits.
  for (int level = 0; level < levels; ++level) {
    if (onlyLevel >= 0 && level != onlyLevel) continue;
    const pid_t child = ::fork();
    if (child < 0) return Usage("cannot start a run");
    if (child == 0) {
      app::SoakOptions options = base;
      options.level = level;
      options.dataFolder = work / ("level-" + std::to_string(level));
      // A given --work-dir may still hold data from an earlier run, and each run needs a fresh
      // folder.
      std::filesystem::remove_all(options.dataFolder);
      const app::SoakResult r = app::RunSoak(options);
      std::printf(
          "level %d: %.1f game hours in %.0f s (%.0fx real time), %lld orders, %lld purchases, "
          "%d restarts, coins %d..%d, at most %zu objects and %zu customers, memory %ld MB at "
          "hour 2, %ld MB at the end: %s\n",
          level, r.gameHours, r.wallSeconds, r.gameHours * 3600.0 / std::max(r.wallSeconds, 1e-9),
          static_cast<long long>(r.ordersServed), static_cast<long long>(r.purchases), r.restarts,
          r.lowestCoins, r.highestCoins, r.mostObjects, r.mostCustomers, r.rssAtHour2Kb / 1024,
          r.rssAtEndKb / 1024, r.Ok() ? "ok" : ("FAILED " + r.failure).c_str());
      // _Exit need not flush stdio, so without this the line could be lost.
      std::fflush(stdout);
      std::_Exit(r.Ok() ? 0 : 1);
    }
    runs.emplace_back(level, child);
  }
  int failed = 0;
  // Waiting in level order is enough: a child that ended earlier stays waitable until its turn.
  for (const auto& [level, pid] : runs) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      ++failed;
      // A run that broke an invariant has already printed its own line; a crashed one may not have
      // got that far, so the parent reports it.
      if (!WIFEXITED(status)) std::printf("level %d: the run crashed (signal %d)\n", level, WTERMSIG(status));
    }
  }
  std::printf("curbside-soak: %zu level%s, %d failed\n", runs.size(), runs.size() == 1 ? "" : "s",
              failed);
  return failed == 0 ? 0 : 1;
}
