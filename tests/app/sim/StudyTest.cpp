// The real curbside-sim: a study gives the same numbers at any worker count; its tables parse
// and its plots are drawn; a content folder with one price out of reach is flagged as a
// stall, the shipped one is not; bad flags and bad content files stop it with one line.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "engine/storage/Json.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Runs the real curbside-sim binary through the shell and judges it by its exit code, its output
// and the files it leaves. Each test makes a temporary folder, RunSim starts the tool there, and
// Slurp, ParseCsv, Column and NumberAt turn the written tables into values to check. EditedContent
// supplies a changed copy of the shipped content where a test needs a stall or a broken file. The
// exit codes tell the outcomes apart: 0 for a study without stalls, 1 for one with flagged runs, 2
// for input it refuses.
struct Ran {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// A file that cannot be opened gives an empty string rather than a failure, so callers that need
// the file must check for that.
std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the tool in the test's folder, so relative paths land there.
Ran RunSim(const testing_support::TempFolder& folder, const std::string& args) {
  // Every run in a folder reuses these two files, so the text is read into Ran before the next run
  // overwrites it.
  const fs::path out = folder / "stdout.txt";
  const fs::path err = folder / "stderr.txt";
  // Only the paths added here are quoted. The arguments go to the shell as they are, so callers
  // quote their own paths. The cd happens in the child shell and leaves the test process where it
  // was.
  const std::string command = "cd '" + folder.Path().string() + "' && '" + CURBSIDE_SIM_BIN +
                              "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
  const int status = std::system(command.c_str());
  Ran ran;
  // std::system returns a wait status, not the exit code. A shell that did not exit normally gives
  // -1, which matches no expected code.
  ran.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  ran.out = Slurp(out);
  ran.err = Slurp(err);
  return ran;
}

// RFC 4180 fields: commas, quotes doubled inside quoted fields.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // A doubled quote must be tested before a closing one. In "a ""b""" the pair before b adds
      // one quote, the pair after it another, and the last quote closes the field, giving a "b".
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        // Inside quotes commas and newlines are plain text, so one field can span several lines.
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row.push_back(field);
      field.clear();
    } else if (c == '\n') {
      row.push_back(field);
      field.clear();
      rows.push_back(row);
      row.clear();
    } else {
      field += c;
    }
  }
  EXPECT_FALSE(quoted) << "an unclosed quote";
  // A row is stored only when its newline arrives, so anything left over here would be missing
  // from the result.
  EXPECT_TRUE(row.empty() && field.empty()) << "no newline after the last row";
  return rows;
}

size_t Column(const std::vector<std::string>& header, const std::string& name) {
  for (size_t i = 0; i < header.size(); ++i) {
    if (header[i] == name) return i;
  }
  // This marks the test as failed but does not stop it, and the caller goes on with column 0.
  ADD_FAILURE() << "no column " << name;
  return 0;
}

double NumberAt(const std::vector<std::string>& row, size_t column) {
  size_t used = 0;
  const double value = std::stod(row.at(column), &used);
  // std::stod stops at the first character that does not fit: "12x" reads as 12 with 2 of 3
  // characters used, which fails here. A cell with no number at all makes it throw.
  EXPECT_EQ(used, row[column].size()) << row[column];
  return value;
}

const char* const kTables[] = {"runs.csv",   "summary.csv", "purchases.csv", "series.csv",
                               "per-minute.csv", "stalls.csv", "results.json"};

TEST(Study, ATinyStudyGivesTheSameNumbersAtOneAndEightWorkers) {
  testing_support::TempFolder folder;
  // One level, two strategies, one tap rate and three seeds make six runs.
  const std::string study = "--levels 0 --strategies greedy,return --taps 4 --seeds 3 --minutes 2";
  const Ran one = RunSim(folder, study + " --workers 1 --out '" + (folder / "w1").string() + "'");
  // A relative output folder: the plots are drawn there too.
  const Ran eight = RunSim(folder, study + " --workers 8 --out w8");
  // Two minutes finish nothing: every run is flagged, and the tool says so in its exit code.
  ASSERT_EQ(one.exitCode, 1) << one.err;
  ASSERT_EQ(eight.exitCode, 1) << eight.err;
  for (const char* table : kTables) {
    SCOPED_TRACE(table);
    const std::string a = Slurp(folder / "w1" / table);
    // Two missing files would both read as empty and compare equal below, so emptiness is ruled
    // out first.
    EXPECT_FALSE(a.empty());
    // The comparison is byte for byte, so the row order must not depend on which worker finishes
    // first.
    EXPECT_EQ(a, Slurp(folder / "w8" / table));
  }

  const auto runs = ParseCsv(Slurp(folder / "w1" / "runs.csv"));
  ASSERT_EQ(runs.size(), 7u);  // the header and 2 x 3 runs
  const std::vector<std::string>& header = runs[0];
  // Equal widths let a column index found in the header be used on every row.
  for (const auto& row : runs) ASSERT_EQ(row.size(), header.size());
  const size_t seconds = Column(header, "gameSeconds");
  const size_t purchases = Column(header, "purchases");
  const size_t share = Column(header, "nothingAffordableShare");
  std::vector<std::string> seeds;
  for (size_t r = 1; r < runs.size(); ++r) {
    EXPECT_NEAR(NumberAt(runs[r], seconds), 120.0, 0.1);
    EXPECT_GE(NumberAt(runs[r], purchases), 1.0);  // income's first tier is bought in a minute
    const double s = NumberAt(runs[r], share);
    EXPECT_TRUE(s >= 0.0 && s <= 1.0) << s;
    seeds.push_back(runs[r][Column(header, "seed")]);
  }
  // Rows are grouped by strategy, with the seeds counted from 1 inside each group.
  EXPECT_EQ(seeds, (std::vector<std::string>{"1", "2", "3", "1", "2", "3"}));
  const auto summary = ParseCsv(Slurp(folder / "w1" / "summary.csv"));
  // The header and one row for each strategy, its three seeds merged.
  ASSERT_EQ(summary.size(), 3u);
  EXPECT_EQ(summary[1][Column(summary[0], "runs")], "3");
  EXPECT_EQ(summary[1][Column(summary[0], "completed")], "0");
  EXPECT_NE(one.out.find("greedy@4/s"), std::string::npos) << one.out;

  for (const char* out : {"w1", "w8"}) {
    for (const char* plot : {"coins-0.png", "timeline-0.png", "completion.png"}) {
      SCOPED_TRACE(std::string(out) + "/" + plot);
      const std::string png = Slurp(folder / out / plot);
      ASSERT_GT(png.size(), 2000u);
      // The eight signature bytes that open a PNG file. They include a carriage return and
      // newline, which Slurp keeps because it reads in binary mode.
      EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    }
  }
  EXPECT_EQ(eight.err, "");
  const std::string index = Slurp(folder / "w1" / "index.html");
  EXPECT_NE(index.find("<img src=\"coins-0.png\""), std::string::npos);
  EXPECT_NE(index.find("not finished within 2.0 min"), std::string::npos);
}

// A copy of the shipped content with one edit to a level file.
fs::path EditedContent(const testing_support::TempFolder& folder, const std::string& level,
                       const std::function<void(nlohmann::ordered_json&)>& edit) {
  const fs::path copy = folder / "content";
  // Without an overwrite option the copy throws if a file is already there, so a test can call
  // this once per folder.
  fs::copy(content::DefaultContentFolder(), copy, fs::copy_options::recursive);
  const fs::path file = copy / "levels" / level;
  nlohmann::ordered_json json = nlohmann::ordered_json::parse(Slurp(file));
  edit(json);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // path is returned.
  std::ofstream(file) << json.dump(2);
  return copy;
}

TEST(Study, APriceOutOfReachIsFlaggedAsAStallAndTheShippedTableIsNot) {
  testing_support::TempFolder folder;
  // The last income tier of the corner stall: the level cannot be completed without it.
  const fs::path content = EditedContent(folder, "stall_corner.json", [](auto& level) {
    // A misspelt key would be added here rather than reported, leaving the real price as it was.
    level["coordinator"]["incomeUpgrades"][3]["price"] = 900000000;
  });
  // Shared by both runs below, so apart from the output folder they differ only in the content
  // they load.
  const std::string study =
      "--levels 0 --strategies greedy --taps 4 --seeds 1 --minutes 24 --stall-minutes 5 "
      "--no-plots --workers 2";
  const Ran edited = RunSim(folder, study + " --content '" + content.string() + "' --out '" +
                                        (folder / "edited").string() + "'");
  ASSERT_EQ(edited.exitCode, 1) << edited.err;
  const auto stalls = ParseCsv(Slurp(folder / "edited" / "stalls.csv"));
  // The header and two rows: one for the long wait, one for not finishing.
  ASSERT_EQ(stalls.size(), 3u) << Slurp(folder / "edited" / "stalls.csv");
  const size_t what = Column(stalls[0], "what");
  const size_t at = Column(stalls[0], "at");
  EXPECT_EQ(stalls[1][Column(stalls[0], "level")], "0");
  EXPECT_EQ(stalls[1][what].rfind("nothing to buy for", 0), 0u) << stalls[1][what];
  // Once everything else is bought, at about the time the shipped table finishes.
  EXPECT_GT(NumberAt(stalls[1], at), 5.0 * 60.0);
  // A wait must last 5 minutes to be flagged and the run ends at 24, so it has to begin before
  // minute 19.
  EXPECT_LT(NumberAt(stalls[1], at), 19.0 * 60.0);
  EXPECT_EQ(stalls[2][what], "not finished within 24.0 min");
  EXPECT_NE(edited.out.find("STALL level 0 (Corner Stall) greedy@4/s, 1 of 1 seeds: nothing to "
                            "buy for up to "),
            std::string::npos)
      << edited.out;

  const Ran shipped = RunSim(folder, study + " --out '" + (folder / "shipped").string() + "'");
  EXPECT_EQ(shipped.exitCode, 0) << shipped.out;
  // Only the header is left when nothing stalls.
  EXPECT_EQ(ParseCsv(Slurp(folder / "shipped" / "stalls.csv")).size(), 1u);
  EXPECT_NE(shipped.out.find("No stalls."), std::string::npos);
}

TEST(Study, BadFlagsAndBadFilesStopWithOneLine) {
  testing_support::TempFolder folder;
  // The price becomes text where a number belongs: the file is still valid JSON but not valid
  // content.
  const fs::path broken = EditedContent(folder, "stall_market.json", [](auto& level) {
    level["coordinator"]["chefUpgrades"][1]["price"] = "thirty";
  });
  // The array breaks off after a comma, so this file fails as JSON already.
  std::ofstream(folder / "script.json") << R"([{"t": 1, "do": "UpgradeChef"},)";
  struct Case {
    std::string args;
    std::string says;
  };
  const Case cases[] = {
      {"--seeds 0", "--seeds takes a count from 1 to 100000"},
      {"--levels 7", "--levels: no level 7, game.json has 3"},
      {"--bogus", "unknown flag --bogus"},
      {"--content '" + broken.string() + "'", "stall_market.json"},
      {"--script '" + (folder / "script.json").string() + "'", "script.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Ran ran = RunSim(folder, c.args + " --out '" + (folder / "out").string() + "'");
    EXPECT_EQ(ran.exitCode, 2);
    EXPECT_EQ(ran.err.rfind("curbside-sim: ", 0), 0u) << ran.err;
    EXPECT_NE(ran.err.find(c.says), std::string::npos) << ran.err;
    // The first newline must also be the last character, which means exactly one line. Empty
    // output would pass here too, as both sides become npos, but the prefix check above excludes
    // it.
    EXPECT_EQ(ran.err.find('\n'), ran.err.size() - 1) << ran.err;
  }
  // Every case was given this output folder, so a missing table shows that each stopped before
  // writing results.
  EXPECT_FALSE(fs::exists(folder / "out" / "runs.csv"));
}

}  // namespace
