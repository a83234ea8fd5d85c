/*
 * Turns a finished study into what people and tools read: a console summary, CSV and JSON tables,
 * gnuplot charts and an HTML page. The public functions share no state beyond the const report
 * they are given; its stalls refer to runs by index into report.runs, so the two must stay
 * together. WritePlots writes data and script files, runs gnuplot on them and hands back the names
 * of the images made, which WriteIndex then embeds, so plots come before the page. Failures travel
 * as one line of text, with an empty string for success. Runs hold times in seconds and group
 * summaries hold them in minutes, which is why many values are divided by 60 on the way out.
 */
#include "app/sim/Report.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include "engine/storage/Json.h"

// POSIX leaves this declaration to the program. RunGnuplot passes it on, so gnuplot runs with this
// process's environment.
extern char** environ;

namespace sim {
namespace {

namespace fs = std::filesystem;

// Purchase kinds in the buttons' order, then the truck's segment: the plots' fixed legend.
const std::vector<std::string> kKinds{"chef",  "machine", "income", "popularity",
                                      "chef2", "machine2", "truck"};

// A value that is not finite gives an empty string, which leaves a blank cell in a table instead
// of "inf" or "nan". Fixed(12.5) gives "12.500".
std::string Fixed(double value, int decimals = 3) {
  if (!std::isfinite(value)) return "";
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Plain text passes unchanged; text with a comma, a quote or a line break is wrapped in quotes and
// its own quotes are doubled: a,"b" becomes "a,""b""".
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// For display only: the path of a script shrinks to its file name without extension, so
// "script:runs/fast.txt" reads "script:fast" (7 is the length of the prefix). The CSV and JSON
// files keep the full strategy.
std::string StrategyLabel(const std::string& strategy) {
  if (!strategy.starts_with("script:")) return strategy;
  return "script:" + fs::path(strategy.substr(7)).stem().string();
}

// A level outside levelNames gives an empty name instead of reading past the end, so its row is
// still written, with a blank cell.
std::string LevelName(const StudyReport& report, int level) {
  return level >= 0 && static_cast<size_t>(level) < report.levelNames.size()
             ? report.levelNames[static_cast<size_t>(level)]
             : "";
}

// The columns that name a run, in every per-run table.
std::string RunKey(const StudyReport& report, const RunPlan& s) {
  // Five cells without a trailing comma, in the order of the `key` header in WriteTables. Change
  // both together, or every per-run table gets shifted columns.
  return std::to_string(s.level) + "," + CsvField(LevelName(report, s.level)) + "," +
         CsvField(s.strategy) + "," + TapLabel(s.tapRate) + "," + std::to_string(s.seed);
}

// A CSV file written line by line. A stream that failed to open or to write stays failed and
// ignores what follows, so callers write without checking and ask once, through Close.
class Table {
 public:
  explicit Table(const fs::path& file) : file(file), out(file) {}
  // Each call ends a line, so a row has to be joined with + into one string before it is passed
  // here.
  Table& operator<<(const std::string& line) {
    out << line << '\n';
    return *this;
  }
  std::string Close() {
    // Closing comes before the test because the last buffered bytes are written only now; a full
    // disk may show up first at this point.
    out.close();
    return out ? "" : "cannot write " + file.string();
  }

 private:
  fs::path file;
  std::ofstream out;
};

// JSON has no infinity or NaN, so such a percentile is stored as null. Readers must expect null
// where a group has no finite value.
nlohmann::ordered_json SpreadJson(const Spread& s) {
  auto value = [](double v) {
    return std::isfinite(v) ? nlohmann::ordered_json(v) : nlohmann::ordered_json(nullptr);
  };
  return {{"p10", value(s.p10)}, {"median", value(s.median)}, {"p90", value(s.p90)}};
}

// Gives three cells, so a header needs three columns for each spread. The commas stay when a value
// is blank, which keeps later columns in place.
std::string SpreadCsv(const Spread& s, int decimals) {
  return Fixed(s.p10, decimals) + "," + Fixed(s.median, decimals) + "," + Fixed(s.p90, decimals);
}

// For readers, not for tables: a completion time that is not finite is spelled out here, while the
// CSV files leave the cell blank.
std::string MinutesText(double minutes) {
  if (!std::isfinite(minutes)) return "unfinished";
  return Fixed(minutes, 1);
}

// Works character by character on the input, so the & of an entity it has just added is not
// escaped again. Single quotes pass through: an attribute holding this text must use double
// quotes, as those in WriteIndex do.
std::string HtmlEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Names from files inside gnuplot strings: no quotes or backslashes.
std::string GnuplotText(const std::string& text) {
  // In a double-quoted gnuplot string a quote ends the text and a backslash starts an escape. Both
  // are replaced rather than escaped, so a"b\c becomes a_b_c.
  std::string out;
  for (char c : text) out += (c == '"' || c == '\\') ? '_' : c;
  return out;
}

// A title in a word() list: no spaces either.
std::string GnuplotWord(const std::string& text) {
  std::string out = GnuplotText(text);
  std::replace(out.begin(), out.end(), ' ', '_');
  return out;
}

// Runs gnuplot on a script; an empty string, or one line saying what went wrong.
// The scripts name their files relative to the output folder, where gnuplot runs.
std::string RunGnuplot(const fs::path& outFolder, const std::string& name) {
  std::error_code ignored;
  // The child changes its folder, so the paths are made absolute first: they mean the same on both
  // sides, and the failure message names the script in full.
  const fs::path folder = fs::absolute(outFolder, ignored);
  const fs::path script = fs::path("plot-data") / (name + ".gp");
  const fs::path errors = folder / "plot-data" / (name + ".err");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // These actions run in the child alone, in the order added. This one sends its stderr to a fresh
  // .err file, so gnuplot's messages don't mix with this program's own.
  posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // Changing folder in the child leaves this process's working folder alone. Without it, the
  // "plot-data/..." and PNG names inside the scripts would not resolve.
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  // argv points into this string, so it has to live until the spawn call returns. The path is
  // relative because gnuplot opens it after the change of folder.
  const std::string scriptText = script.string();
  char program[] = "gnuplot";
  std::vector<char*> argv{program, const_cast<char*>(scriptText.c_str()), nullptr};
  pid_t pid = 0;
  const int spawned = ::posix_spawnp(&pid, "gnuplot", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number instead of setting errno, so `spawned` itself is
  // compared and passed to strerror.
  if (spawned == ENOENT) return "gnuplot is not installed (apt-get install gnuplot-nox): no plots";
  if (spawned != 0) return "cannot start gnuplot: " + std::string(std::strerror(spawned));
  // The wait must come before the error file is read: its text is complete only once gnuplot has
  // ended.
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::ifstream err(errors);
  std::string line;
  std::string firstError;
  while (std::getline(err, line)) {
    // Keeps the first line that is neither blank nor a warning, as that is the likeliest cause.
    // All this only feeds the message; the exit status decides whether the run failed.
    if (firstError.empty() && line.find("warning") == std::string::npos && !line.empty()) {
      firstError = line;
    }
  }
  // A gnuplot ended by a signal has no exit status and counts as failed. On success the .err file
  // goes, warnings included; on failure it stays beside the script for reading.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    fs::remove(errors, ignored);
    return "";
  }
  return "gnuplot failed on " + (folder / script).string() + ": " + firstError;
}

// "noenhanced" matters: otherwise gnuplot takes _ and @ as markup, and labels hold both (the @
// from GroupLabel, the _ from GnuplotText). The PNG's name is relative, so the image lands in the
// output folder itself.
std::string Preamble(const std::string& png, int width, int height) {
  return "set terminal pngcairo size " + std::to_string(width) + "," + std::to_string(height) +
         " font \"DejaVu Sans,10\" noenhanced\nset output \"" + GnuplotText(png) +
         "\"\nset grid\nset key outside right top\n";
}

// The pointers lead into report.runs, so a group must not outlive the report. GroupsOf makes a
// group only when it has a run to put in it, so runs.front() is valid.
struct Group {
  std::string label;
  std::vector<const StudyRun*> runs;
};

// The study's groups (strategy and tap rate) of one level, in run order.
std::vector<Group> GroupsOf(const StudyReport& report, int level) {
  std::vector<Group> groups;
  for (const StudyRun& run : report.runs) {
    // Runs that ended in an error are left out, so a group in which every run failed doesn't
    // appear in the level's plots.
    if (run.plan.level != level || !run.result.error.empty()) continue;
    const std::string label = GnuplotWord(GroupLabel(run.plan.strategy, run.plan.tapRate));
    auto it = std::find_if(groups.begin(), groups.end(),
                           [&](const Group& g) { return g.label == label; });
    // insert returns an iterator to the new group, which is needed because growing the vector may
    // invalidate the old one. Adding at the end keeps the groups in the order their first runs
    // appear.
    if (it == groups.end()) it = groups.insert(groups.end(), Group{label, {}});
    it->runs.push_back(&run);
  }
  return groups;
}

double Median(std::vector<double> values) { return SpreadOf(std::move(values)).median; }

// Median coins over the seeds still playing at each sample.
std::string CoinsPlot(const fs::path& folder, const StudyReport& report, int level) {
  const std::vector<Group> groups = GroupsOf(report, level);
  // An empty name means there is nothing to draw; WritePlots then skips gnuplot for it.
  if (groups.empty()) return "";
  const std::string name = "coins-" + std::to_string(level);
  std::ofstream data(folder / "plot-data" / (name + ".dat"));
  for (const Group& g : groups) {
    data << "# " << g.label << "\n";
    // Has no fixed end: it stops at the first sample number that no run reaches. With runs of 3, 5
    // and 5 samples, the fourth point is the median of two runs. The time is that of the last run
    // with sample k, so the runs of a group must be sampled at the same times.
    for (size_t k = 0;; ++k) {
      std::vector<double> coins;
      double t = 0.0;
      for (const StudyRun* run : g.runs) {
        if (k < run->result.samples.size()) {
          coins.push_back(run->result.samples[k].coins);
          t = run->result.samples[k].t;
        }
      }
      if (coins.empty()) break;
      data << Fixed(t / 60.0) << ' ' << Fixed(Median(coins), 1) << '\n';
    }
    // Two blank lines end a data set in gnuplot, which then finds it as "index N". The blocks must
    // therefore be in the same order as the plot clauses below.
    data << "\n\n";
  }
  std::ofstream gp(folder / "plot-data" / (name + ".gp"));
  gp << Preamble(name + ".png", 1200, 650)
     << "set title \"Level " << level << " (" << GnuplotText(LevelName(report, level))
     << "): coins held, median over seeds (colour: strategy, dashes: tap rate)\"\n"
        "set xlabel \"game minutes\"\nset xrange [0:*]\nset ylabel \"coins\"\nplot ";
  // One colour per strategy and one dash per tap rate, so sixteen lines stay apart.
  const std::vector<std::string>& strategies = report.options.strategies;
  const std::vector<double>& taps = report.options.tapRates;
  for (size_t i = 0; i < groups.size(); ++i) {
    // A group's runs share strategy and tap rate, so the first one's plan speaks for all.
    const RunPlan& plan = groups[i].runs.front()->plan;
    // The place in the options' list picks the style, counted from 1: the second strategy at the
    // first tap rate gets lc 2 and dt 1. Taking it from the options rather than from the group
    // number keeps a strategy's colour the same across levels, even where a group is absent.
    const auto colour = std::find(strategies.begin(), strategies.end(), plan.strategy) -
                        strategies.begin();
    const auto dash = std::find(taps.begin(), taps.end(), plan.tapRate) - taps.begin();
    gp << (i ? ", " : "") << "\"plot-data/" << name << ".dat\" index " << i
       << " using 1:2 with lines lw 2 lc " << colour + 1 << " dt " << dash + 1 << " title \""
       << groups[i].label << '"';
  }
  gp << '\n';
  return name;
}

// Each group's first seed: a mark per purchase, by kind, and the completion.
std::string TimelinePlot(const fs::path& folder, const StudyReport& report, int level) {
  const std::vector<Group> groups = GroupsOf(report, level);
  if (groups.empty()) return "";
  const std::string name = "timeline-" + std::to_string(level);
  const std::string dataFile = "plot-data/" + name + ".dat";
  std::ofstream data(folder / dataFile);
  // The kinds that really wrote a block, in file order. A kind nobody bought gets no block, so its
  // place in kKinds can't serve as the index: with only "chef" and "income" bought, they are index
  // 0 and 1.
  std::vector<std::string> shown;
  for (const std::string& kind : kKinds) {
    std::ostringstream block;
    for (size_t g = 0; g < groups.size(); ++g) {
      // Only the first run of each group is drawn. A purchase whose kind is missing from kKinds
      // gets no mark, so a new kind has to be added there.
      for (const Purchase& p : groups[g].runs.front()->result.purchases) {
        // The second column is the group's row, counted from 1, and must agree with the ytics
        // written below.
        if (p.kind == kind) block << Fixed(p.t / 60.0) << ' ' << g + 1 << '\n';
      }
    }
    if (block.str().empty()) continue;
    data << "# " << kind << '\n' << block.str() << "\n\n";
    shown.push_back(kind);
  }
  std::ostringstream done;
  for (size_t g = 0; g < groups.size(); ++g) {
    const RunResult& r = groups[g].runs.front()->result;
    if (r.Completed()) done << Fixed(r.completedAt / 60.0) << ' ' << g + 1 << '\n';
  }
  const bool anyDone = !done.str().empty();
  // Written after all the kinds, so its index is the number of kinds shown.
  if (anyDone) data << "# completed\n" << done.str() << "\n\n";
  std::ofstream gp(folder / "plot-data" / (name + ".gp"));
  // The image grows by 28 pixels for each group: 16 groups make it 768 high. The y range leaves
  // half a row at either end, so 3 groups get 0.5 to 3.5.
  gp << Preamble(name + ".png", 1200, 120 + 28 * groups.size() + 200)
     << "set title \"Level " << level << " (" << GnuplotText(LevelName(report, level))
     << "): purchases of seed " << groups.front().runs.front()->plan.seed
     << "\"\nset xlabel \"game minutes\"\nset xrange [0:*]\nset yrange [0.5:" << groups.size() + 0.5
     << "]\nset ytics (";
  for (size_t g = 0; g < groups.size(); ++g) {
    gp << (g ? ", " : "") << '"' << groups[g].label << "\" " << g + 1;
  }
  gp << ")\nplot ";
  // Declared outside the loop because its final value, the number of kinds shown, is the index of
  // the completion block.
  size_t index = 0;
  for (; index < shown.size(); ++index) {
    // Point types start at 4, clear of type 3, which marks completion.
    gp << (index ? ", " : "") << '"' << dataFile << "\" index " << index
       << " using 1:2 with points pt " << index + 4 << " ps 1.5 title \"" << shown[index] << '"';
  }
  if (anyDone) {
    gp << (index ? ", " : "") << '"' << dataFile << "\" index " << index
       << " using 1:2 with points pt 3 ps 3 lc rgb \"black\" title \"completed\"";
  }
  gp << '\n';
  // The files are written even when there is nothing to show, but a plot command without any
  // clause is an error in gnuplot, so the empty name keeps it from being run.
  return shown.empty() && !anyDone ? "" : name;
}

// Every level's groups side by side: the median with its 10th to 90th percentile.
std::string CompletionPlot(const fs::path& folder, const StudyReport& report) {
  if (report.summary.empty()) return "";
  const std::string name = "completion";
  const double limit = report.options.hours * 60.0;
  std::ostringstream finished, unfinished, tics;
  for (size_t i = 0; i < report.summary.size(); ++i) {
    const GroupSummary& g = report.summary[i];
    const Spread& c = g.completionMinutes;
    // The label is added before any group is skipped, so a group whose runs all failed still has
    // its named column, just without a mark.
    tics << (i ? ", " : "") << "\"L" << g.level << ' '
         << GnuplotText(GroupLabel(g.strategy, g.tapRate)) << "\" " << i + 1;
    if (g.runs == g.failed) continue;
    // A median that is not finite means that the middle run did not finish; the group then gets a
    // mark at the time limit instead of a bar.
    if (std::isfinite(c.median)) {
      // The median can be finite while the 90th percentile is not. Capping it at the limit draws
      // the bar up to there (600 for 10 hours); otherwise Fixed would give nothing and the line
      // would lack its fourth column.
      finished << i + 1 << ' ' << Fixed(c.median) << ' ' << Fixed(c.p10) << ' '
               << Fixed(std::min(c.p90, limit)) << '\n';
    } else {
      unfinished << i + 1 << ' ' << Fixed(limit) << '\n';
    }
  }
  // Two files, since the bars read four columns and the unfinished marks two.
  const std::string doneFile = "plot-data/" + name + "-finished.dat";
  const std::string notFile = "plot-data/" + name + "-unfinished.dat";
  // The unnamed stream closes at the end of the statement, so the data is on disk before gnuplot
  // runs.
  std::ofstream(folder / doneFile) << finished.str();
  std::ofstream(folder / notFile) << unfinished.str();
  std::ofstream gp(folder / "plot-data" / (name + ".gp"));
  // Width grows by 26 pixels a group, and the y axis ends 5% above the limit (630 for 600), so
  // marks at the limit stay inside the frame.
  gp << Preamble(name + ".png", 300 + 26 * report.summary.size(), 700)
     << "set title \"Time to complete each level: median, bars from the 10th to the 90th "
        "percentile over seeds\"\nset ylabel \"game minutes\"\nset xrange [0.5:"
     << report.summary.size() + 0.5 << "]\nset yrange [0:" << limit * 1.05
     << "]\nset xtics rotate by 90 right (" << tics.str() << ")\nplot ";
  // A clause is written only if its file has points, as gnuplot complains about an empty one.
  // `first` tells the next clause whether it needs a comma.
  bool first = true;
  if (!finished.str().empty()) {
    gp << '"' << doneFile
       << "\" using 1:2:3:4 with yerrorbars pt 7 ps 1.2 lw 2 title \"finished (median)\"";
    first = false;
  }
  if (!unfinished.str().empty()) {
    gp << (first ? "" : ", ") << '"' << notFile
       << "\" using 1:2 with points pt 2 ps 2.5 lw 2 lc rgb \"red\" title \"median run unfinished\"";
  }
  gp << ", " << limit << " with lines dt 2 lc rgb \"gray\" title \"game-time limit\"\n";
  return name;
}

// "level 0 (Corner Stall) greedy@4/s, 5 of 5 seeds: nothing to buy for up to 9.6 min, from
// game minute 12.6 at the earliest".
std::string DigestText(const StudyReport& report, const StallDigest& d) {
  // firstRun is an index into report.runs, so the digest must come from this same report.
  const RunPlan& plan = report.runs[d.firstRun].plan;
  std::string text = "level " + std::to_string(plan.level) + " (" + LevelName(report, plan.level) +
                     ") " + GroupLabel(plan.strategy, plan.tapRate) + ", " +
                     std::to_string(d.seeds) + " of " + std::to_string(d.groupRuns) + " seeds: ";
  // Without a default case, a compiler that checks enum switches can point out a kind added later.
  switch (d.kind) {
    case Stall::Kind::NothingToBuy:
      return text + "nothing to buy for up to " + Fixed(d.longest / 60.0, 1) +
             " min, from game minute " + Fixed(d.earliestAt / 60.0, 1) + " at the earliest";
    case Stall::Kind::Unfinished:
      return text + d.example;
    case Stall::Kind::Failed:
      return text + d.example;
  }
  return text;
}

}  // namespace

// kHoldTaps marks a way of tapping, not a rate, so it gets no "/s". The comparison is exact:
// callers must pass the constant itself, not a computed value.
std::string GroupLabel(const std::string& strategy, double tapRate) {
  const std::string taps = TapLabel(tapRate);
  return StrategyLabel(strategy) + "@" + (tapRate == kHoldTaps ? taps : taps + "/s");
}

void PrintSummary(std::FILE* out, const StudyReport& report) {
  std::fprintf(out, "%-5s %-16s %-20s %7s  %-23s %-17s %-9s %s\n", "level", "name",
               "strategy@taps", "done", "completion min p10/med/p90", "longest wait min",
               "no-buy %", "coins/min");
  for (const GroupSummary& g : report.summary) {
    const Spread& c = g.completionMinutes;
    // g.runs includes the failed runs, so 3/5 may hide a failure as well as an unfinished run.
    const std::string done = std::to_string(g.completed) + "/" + std::to_string(g.runs);
    const std::string completion =
        MinutesText(c.p10) + "/" + MinutesText(c.median) + "/" + MinutesText(c.p90);
    // The completion column is 26 wide here but 23 in the header, whose 26-character title
    // overflows its field; that lines them up. Long names and labels are cut at 16 and 20 so they
    // can't push the row out of line.
    std::fprintf(out, "%-5d %-16.16s %-20.20s %7s  %-26s %-17s %-9s %s\n", g.level,
                 LevelName(report, g.level).c_str(),
                 GroupLabel(g.strategy, g.tapRate).c_str(), done.c_str(), completion.c_str(),
                 Fixed(g.longestWaitMinutes.median, 1).c_str(),
                 Fixed(100.0 * g.nothingAffordableShare.median, 1).c_str(),
                 Fixed(g.coinsPerMinute.median, 1).c_str());
  }
  if (report.stalls.empty()) {
    std::fprintf(out, "No stalls.\n");
    return;
  }
  std::fprintf(out, "%zu stall%s (one line per kind and group; each run in stalls.csv):\n",
               report.stalls.size(), report.stalls.size() == 1 ? "" : "s");
  for (const StallDigest& d : DigestStalls(report.runs, report.stalls)) {
    std::fprintf(out, "  STALL %s\n", DigestText(report, d).c_str());
  }
}

// The folder must exist already, since opening a file doesn't create one. A failed table doesn't
// stop the rest: every file is attempted and the first problem is returned.
std::string WriteTables(const fs::path& folder, const StudyReport& report) {
  std::string problem;
  // Keeps the first problem and drops later ones. Passing an empty string changes nothing, so each
  // Close can go straight in.
  auto keep = [&problem](std::string p) {
    if (problem.empty()) problem = std::move(p);
  };
  const std::string key = "level,levelName,strategy,taps,seed";
  {
    Table t(folder / "runs.csv");
    t << key +
             ",completed,completionSeconds,gameSeconds,purchases,longestWaitSeconds,"
             "longestWaitFrom,nothingAffordableShare,longestNothingAffordableSeconds,"
             "longestNothingAffordableFrom,coinsEarned,coinsPerMinute,ordersServed,errorLines,"
             "error";
    for (const StudyRun& run : report.runs) {
      const RunResult& r = run.result;
      // A run that never advanced has zero minutes and is given a rate of 0 below instead of a
      // division by zero. 300 coins in 150 seconds make 120.00 a minute.
      const double minutes = r.gameSeconds / 60.0;
      // Failed runs get a row too. The completion time is blank rather than 0 for an unfinished
      // run, and the last cell falls back to the first logged error line when the run itself has
      // no error.
      t << RunKey(report, run.plan) + "," + (r.Completed() ? "1" : "0") + "," +
               (r.Completed() ? Fixed(r.completedAt) : "") + "," + Fixed(r.gameSeconds) + "," +
               std::to_string(r.purchases.size()) + "," + Fixed(r.longestWait) + "," +
               Fixed(r.longestWaitFrom) + "," + Fixed(r.NothingAffordableShare(), 4) + "," +
               Fixed(r.longestNothingAffordable) + "," + Fixed(r.longestNothingAffordableFrom) +
               "," + std::to_string(r.coinsEarned) + "," +
               Fixed(minutes > 0.0 ? static_cast<double>(r.coinsEarned) / minutes : 0.0, 2) +
               "," + std::to_string(r.ordersServed) + "," + std::to_string(r.errorLines) + "," +
               CsvField(r.error.empty() ? r.firstErrorLine : r.error);
    }
    keep(t.Close());
  }
  {
    Table t(folder / "purchases.csv");
    t << key + ",t,kind,price";
    for (const StudyRun& run : report.runs) {
      for (const Purchase& p : run.result.purchases) {
        t << RunKey(report, run.plan) + "," + Fixed(p.t) + "," + p.kind + "," +
                 std::to_string(p.price);
      }
    }
    keep(t.Close());
  }
  {
    Table t(folder / "series.csv");
    t << key + ",t,coins,earned";
    for (const StudyRun& run : report.runs) {
      for (const Sample& s : run.result.samples) {
        t << RunKey(report, run.plan) + "," + Fixed(s.t) + "," + std::to_string(s.coins) + "," +
                 std::to_string(s.earned);
      }
    }
    keep(t.Close());
  }
  {
    Table t(folder / "per-minute.csv");
    t << key + ",minute,coinsEarned";
    for (const StudyRun& run : report.runs) {
      for (size_t m = 0; m < run.result.coinsPerMinute.size(); ++m) {
        // Minutes are counted from 1: the first element is what was earned in minute 1.
        t << RunKey(report, run.plan) + "," + std::to_string(m + 1) + "," +
                 Fixed(run.result.coinsPerMinute[m], 0);
      }
    }
    keep(t.Close());
  }
  {
    Table t(folder / "summary.csv");
    t << "level,levelName,strategy,taps,runs,completed,failed,completionMin_p10,"
         "completionMin_median,completionMin_p90,longestWaitMin_p10,longestWaitMin_median,"
         "longestWaitMin_p90,nothingAffordable_p10,nothingAffordable_median,"
         "nothingAffordable_p90,coinsPerMinute_p10,coinsPerMinute_median,coinsPerMinute_p90";
    for (const GroupSummary& g : report.summary) {
      // Shares are fractions and keep four decimals, so 0.1234 stands for 12.34%; the page and the
      // console multiply by 100.
      t << std::to_string(g.level) + "," + CsvField(LevelName(report, g.level)) + "," +
               CsvField(g.strategy) + "," + TapLabel(g.tapRate) + "," + std::to_string(g.runs) +
               "," + std::to_string(g.completed) + "," + std::to_string(g.failed) + "," +
               SpreadCsv(g.completionMinutes, 2) + "," + SpreadCsv(g.longestWaitMinutes, 2) +
               "," + SpreadCsv(g.nothingAffordableShare, 4) + "," +
               SpreadCsv(g.coinsPerMinute, 2);
    }
    keep(t.Close());
  }
  {
    Table t(folder / "stalls.csv");
    t << key + ",at,what";
    for (const Stall& s : report.stalls) {
      t << RunKey(report, report.runs[s.run].plan) + "," + Fixed(s.at) + "," + CsvField(s.what);
    }
    keep(t.Close());
  }
  nlohmann::ordered_json json;
  json["levels"] = report.levelNames;
  json["strategies"] = report.options.strategies;
  json["hours"] = report.options.hours;
  json["stallMinutes"] = report.options.stallMinutes;
  // The reference points into `json`. An ordered_json object keeps its members in a vector, so
  // adding another key may move them: finish with `runs` before json["summary"] is created. The
  // same goes for `summary` and `stalls`.
  auto& runs = json["runs"] = nlohmann::ordered_json::array();
  for (const StudyRun& run : report.runs) {
    nlohmann::ordered_json entry{{"level", run.plan.level},
                                 {"strategy", run.plan.strategy},
                                 {"taps", TapLabel(run.plan.tapRate)},
                                 {"seed", run.plan.seed}};
    entry["result"] = ToJson(run.result);
    runs.push_back(std::move(entry));
  }
  auto& summary = json["summary"] = nlohmann::ordered_json::array();
  for (const GroupSummary& g : report.summary) {
    summary.push_back({{"level", g.level},
                       {"strategy", g.strategy},
                       {"taps", TapLabel(g.tapRate)},
                       {"runs", g.runs},
                       {"completed", g.completed},
                       {"failed", g.failed},
                       {"completionMinutes", SpreadJson(g.completionMinutes)},
                       {"longestWaitMinutes", SpreadJson(g.longestWaitMinutes)},
                       {"nothingAffordableShare", SpreadJson(g.nothingAffordableShare)},
                       {"coinsPerMinute", SpreadJson(g.coinsPerMinute)}});
  }
  auto& stalls = json["stalls"] = nlohmann::ordered_json::array();
  for (const Stall& s : report.stalls) {
    const RunPlan& plan = report.runs[s.run].plan;
    // "at" stays in seconds, as in stalls.csv; the page shows it in minutes.
    stalls.push_back({{"level", plan.level},
                      {"strategy", plan.strategy},
                      {"taps", TapLabel(plan.tapRate)},
                      {"seed", plan.seed},
                      {"at", s.at},
                      {"what", s.what}});
  }
  if (const engine::StorageStatus written = engine::WriteJsonFile(folder / "results.json", json);
      !written.Ok()) {
    keep(written.Message());
  }
  return problem;
}

// First writes every data file and script, each closed when its function returns, then runs
// gnuplot on them one by one. It stops at the first failure, since a missing gnuplot would fail
// them all; the result then holds the images made so far. `problem` is left untouched on success.
std::vector<std::string> WritePlots(const fs::path& folder, const StudyReport& report,
                                    std::string& problem) {
  std::error_code made;
  // Makes the output folder too if needed. Folders that exist already are no error, so a study can
  // be written over an earlier one.
  fs::create_directories(folder / "plot-data", made);
  if (made) {
    problem = "cannot make " + (folder / "plot-data").string() + ": " + made.message();
    return {};
  }
  // A former study's plots of other levels would sit beside this one's as if they were its.
  for (const auto& entry : fs::directory_iterator(folder, made)) {
    const std::string file = entry.path().filename().string();
    // Only names with these prefixes go, so other images in the folder are kept.
    if (file.ends_with(".png") && (file.starts_with("coins-") || file.starts_with("timeline-"))) {
      fs::remove(entry.path(), made);
    }
  }
  // The set gives each level once and in rising order, whatever the order of the runs.
  std::set<int> levels;
  for (const StudyRun& run : report.runs) levels.insert(run.plan.level);
  std::vector<std::string> names;
  for (int level : levels) names.push_back(CoinsPlot(folder, report, level));
  for (int level : levels) names.push_back(TimelinePlot(folder, report, level));
  names.push_back(CompletionPlot(folder, report));
  std::vector<std::string> made_;
  for (const std::string& name : names) {
    if (name.empty()) continue;
    if (std::string failed = RunGnuplot(folder, name); !failed.empty()) {
      problem = failed;
      break;
    }
    made_.push_back(name + ".png");
  }
  return made_;
}

// `plots` are file names relative to the folder, as WritePlots returns them, so the page still
// works after the folder is moved.
std::string WriteIndex(const fs::path& folder, const StudyReport& report,
                       const std::vector<std::string>& plots) {
  std::ofstream html(folder / "index.html");
  const SimOptions& o = report.options;
  html << "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>Balance study</title>\n"
          "<style>body{font-family:sans-serif;margin:2em;max-width:1400px}"
          "table{border-collapse:collapse}td,th{border:1px solid #ccc;padding:3px 8px;"
          "text-align:right}td:nth-child(-n+3){text-align:left}.stall{color:#b00}"
          "img{max-width:100%;border:1px solid #ddd;margin:1em 0}</style></head><body>\n"
          "<h1>Curbside Kitchen: balance study</h1>\n<p>"
       << report.runs.size() << " runs: levels ";
  // Taken from the runs rather than from levelNames, so the heading lists just the levels that
  // were studied.
  std::set<int> levels;
  for (const StudyRun& run : report.runs) levels.insert(run.plan.level);
  for (int level : levels) {
    html << level << " (" << HtmlEscape(LevelName(report, level)) << ") ";
  }
  html << "&times; strategies ";
  for (const std::string& s : o.strategies) html << HtmlEscape(StrategyLabel(s)) << ' ';
  html << "&times; taps ";
  for (double t : o.tapRates) html << HtmlEscape(TapLabel(t)) << ' ';
  html << "&times; " << o.seeds << " seeds; at most " << o.hours
       << " game hours each. A stall: nothing to buy that counts towards completion for over "
       << o.stallMinutes
       << " game minutes, or not finished in time.</p>\n<h2>Stalls</h2>\n";
  if (report.stalls.empty()) {
    html << "<p>No stalls.</p>\n";
  } else {
    html << "<ul>\n";
    // The short digest stays in view, while the table with a row for each stalled run is folded
    // away below it.
    for (const StallDigest& d : DigestStalls(report.runs, report.stalls)) {
      html << "<li class=\"stall\">" << HtmlEscape(DigestText(report, d)) << "</li>\n";
    }
    html << "</ul>\n<details><summary>Every stalled run</summary>\n"
            "<table><tr><th>level</th><th>strategy@taps</th><th>seed</th><th>at (game min)</th>"
            "<th>what</th></tr>\n";
    for (const Stall& s : report.stalls) {
      const RunPlan& plan = report.runs[s.run].plan;
      html << "<tr class=\"stall\"><td>" << plan.level << ' '
           << HtmlEscape(LevelName(report, plan.level)) << "</td><td>"
           << HtmlEscape(GroupLabel(plan.strategy, plan.tapRate)) << "</td><td>" << plan.seed
           << "</td><td>" << Fixed(s.at / 60.0, 1) << "</td><td>" << HtmlEscape(s.what)
           << "</td></tr>\n";
    }
    html << "</table></details>\n";
  }
  html << "<h2>Summary over seeds</h2>\n<table><tr><th>level</th><th>strategy@taps</th>"
          "<th>finished</th><th>completion min p10</th><th>median</th><th>p90</th>"
          "<th>longest wait min (median)</th><th>nothing to buy (median share)</th>"
          "<th>coins/min (median)</th></tr>\n";
  for (const GroupSummary& g : report.summary) {
    const Spread& c = g.completionMinutes;
    html << "<tr><td>" << g.level << ' ' << HtmlEscape(LevelName(report, g.level)) << "</td><td>"
         << HtmlEscape(GroupLabel(g.strategy, g.tapRate)) << "</td><td>" << g.completed << '/'
         << g.runs << "</td><td>" << MinutesText(c.p10) << "</td><td>" << MinutesText(c.median)
         << "</td><td>" << MinutesText(c.p90) << "</td><td>"
         << Fixed(g.longestWaitMinutes.median, 1) << "</td><td>"
         << Fixed(100.0 * g.nothingAffordableShare.median, 1) << "%</td><td>"
         << Fixed(g.coinsPerMinute.median, 1) << "</td></tr>\n";
  }
  html << "</table>\n<h2>Plots</h2>\n";
  // Missing plots don't count as a failure here: the tables and the stalls are still worth a page.
  if (plots.empty()) html << "<p>No plots were made.</p>\n";
  for (const std::string& plot : plots) {
    html << "<p><img src=\"" << HtmlEscape(plot) << "\" alt=\"" << HtmlEscape(plot)
         << "\"></p>\n";
  }
  html << "<h2>Data</h2>\n<p>";
  // These are the names WriteTables writes, linked without a check that they exist. A table added
  // or renamed there has to be changed here too.
  for (const char* file : {"summary.csv", "runs.csv", "purchases.csv", "series.csv",
                           "per-minute.csv", "stalls.csv", "results.json"}) {
    html << "<a href=\"" << file << "\">" << file << "</a> ";
  }
  html << "</p>\n</body></html>\n";
  // As in Table::Close, the stream is closed before it is tested so that a failed final write is
  // reported.
  html.close();
  return html ? "" : "cannot write " + (folder / "index.html").string();
}

}  // namespace sim
