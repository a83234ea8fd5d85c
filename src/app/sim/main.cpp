// curbside-sim: the headless balance simulator. Plays levels x strategies x tap rates x seeds,
// each run in a process of its own, and writes a summary, tables, plots and index.html.
// Exit 0 without stalls, 1 when a run stalled, 2 on bad flags or bad input files.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/sim/Report.h"
#include "app/sim/SimOptions.h"
#include "app/sim/Study.h"
#include "app/sim/Summary.h"
#include "content/ContentLoader.h"
#include "session/PlayerScript.h"

namespace {

int Fail(const std::string& line) {
  std::fprintf(stderr, "curbside-sim: %s\n", line.c_str());
  return 2;
}

std::string Duration(double seconds) {
  // Rounded to whole seconds first, so 59.6 gives 1m00s and not 0m60s. From an hour on the seconds
  // are dropped: 3725 gives 1h02m.
  const long s = static_cast<long>(seconds + 0.5);
  char text[32];
  if (s >= 3600) {
    std::snprintf(text, sizeof text, "%ldh%02ldm", s / 3600, s / 60 % 60);
  } else {
    std::snprintf(text, sizeof text, "%ldm%02lds", s / 60, s % 60);
  }
  return text;
}

// A bar on stderr, redrawn in place; only on a terminal, so logs and pipes stay clean.
class ProgressBar {
 public:
  ProgressBar() : shown(::isatty(2) == 1), start(std::chrono::steady_clock::now()) {}
  void Draw(size_t done, size_t total) {
    if (!shown || total == 0) return;
    constexpr size_t kWidth = 30;
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Whole-number division rounds down, so the bar is full only when every run is done: 7 of 20
    // fills 10 of 30.
    const size_t filled = done * kWidth / total;
    const std::string bar = std::string(filled, '#') + std::string(kWidth - filled, '.');
    // Assumes the remaining runs take as long on average as the finished ones: 5 of 20 after 10 s
    // leaves 15 at 2 s, so 0m30s. With none finished there is no average to use.
    const std::string eta = done == 0 ? "?"
                                      : Duration(elapsed / static_cast<double>(done) *
                                                 static_cast<double>(total - done));
    // The carriage return goes back to the line's start, and the trailing spaces cover the end of
    // a longer earlier text.
    std::fprintf(stderr, "\r[%s] %zu/%zu runs, %s elapsed, ETA %s   ", bar.c_str(), done, total,
                 Duration(elapsed).c_str(), eta.c_str());
    if (done == total) std::fputc('\n', stderr);
    std::fflush(stderr);
  }

 private:
  bool shown;
  std::chrono::steady_clock::time_point start;
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  sim::ParsedOptions parsed = sim::ParseSimOptions(args);
  if (!parsed.error.empty()) return Fail(parsed.error + " (see --help)");
  sim::SimOptions& options = parsed.options;
  if (options.help) {
    std::fputs(sim::kSimUsage, stdout);
    return 0;
  }
  if (options.version) {
    std::printf("curbside-sim %s\n", CURBSIDE_VERSION);
    return 0;
  }
  const content::ContentResult content = content::LoadGameContent(
      options.content.empty() ? content::DefaultContentFolder() : options.content);
  if (!content.Ok()) return Fail(content.error);
  const int levelCount = static_cast<int>(content.content.levels.size());
  // An empty list stands for every level; it is filled in here because the count is known only
  // once the content is loaded.
  if (options.levels.empty()) {
    for (int level = 0; level < levelCount; ++level) options.levels.push_back(level);
  }
  for (int level : options.levels) {
    if (level >= levelCount) {
      return Fail("--levels: no level " + std::to_string(level) + ", game.json has " +
                  std::to_string(levelCount));
    }
  }
  // Each script is loaded here only to find errors before any process is forked; the loaded script
  // is dropped. substr(7) cuts off the prefix "script:", which has 7 characters.
  for (const std::string& strategy : options.strategies) {
    if (!strategy.starts_with("script:")) continue;
    const app::PlayerScript script = app::LoadPlayerScript(strategy.substr(7));
    if (!script.Ok()) return Fail("--script: " + script.error);
  }
  // sysconf gives -1 when the count is unknown, and the max turns that into one worker.
  if (options.workers == 0) options.workers = std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN));

  std::vector<sim::RunPlan> plans;
  // Seeds vary fastest, so the runs of a group lie together and Summarize lists the groups by
  // level, then strategy, then tap rate. Two levels, three strategies, two rates and ten seeds
  // make 120 plans. RunStudy sets each run's data folder.
  for (int level : options.levels) {
    for (const std::string& strategy : options.strategies) {
      for (double taps : options.tapRates) {
        for (int seed = 1; seed <= options.seeds; ++seed) {
          plans.push_back(sim::RunPlan{level, strategy, taps, static_cast<uint64_t>(seed),
                                       options.hours * 3600.0, options.content, {}});
        }
      }
    }
  }
  std::error_code made;
  std::filesystem::create_directories(options.out, made);
  if (made) return Fail("--out: cannot make " + options.out.string() + ": " + made.message());
  std::string pattern =
      (std::filesystem::temp_directory_path(made) / "curbside-sim-XXXXXX").string();
  // mkdtemp writes the unique name over the XXXXXX in place, so the path may be read from pattern
  // only afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) return Fail("cannot make a temporary folder");
  const std::filesystem::path scratch = pattern;

  ProgressBar bar;
  bar.Draw(0, plans.size());
  const auto start = std::chrono::steady_clock::now();
  sim::StudyReport report;
  report.runs = sim::RunStudy(plans, options.workers, scratch,
                              [&bar](size_t done, size_t total) { bar.Draw(done, total); });
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // A leftover folder is no reason to fail: the error code is not looked at.
  std::filesystem::remove_all(scratch, made);

  report.options = options;
  for (const auto& level : content.content.levels) report.levelNames.push_back(level->name);
  report.summary = sim::Summarize(report.runs);
  report.stalls = sim::FindStalls(report.runs, options.stallMinutes * 60.0);
  sim::PrintSummary(stdout, report);

  double gameHours = 0.0;
  for (const sim::StudyRun& run : report.runs) gameHours += run.result.gameSeconds / 3600.0;
  std::printf("Simulated %.2f game hours in %.1f s with %d workers: %.3f game hours per second\n",
              gameHours, wall, options.workers, gameHours / std::max(wall, 1e-9));

  if (std::string problem = sim::WriteTables(options.out, report); !problem.empty()) {
    return Fail(problem);
  }
  std::vector<std::string> plots;
  if (options.plots) {
    std::string problem;
    plots = sim::WritePlots(options.out, report, problem);
    // Missing plots do not stop the report: the index is still written with the plots that were
    // returned.
    if (!problem.empty()) std::fprintf(stderr, "curbside-sim: %s\n", problem.c_str());
  }
  if (std::string problem = sim::WriteIndex(options.out, report, plots); !problem.empty()) {
    return Fail(problem);
  }
  std::printf("Report: %s\n", (options.out / "index.html").string().c_str());
  // FindStalls also lists runs that failed or did not finish, so those give exit 1 as well.
  return report.stalls.empty() ? 0 : 1;
}
