#pragma once
// The study's outputs: the terminal summary, CSV and JSON for tools, gnuplot plots, and an
// index.html that puts the stalls, the table and the plots on one page for a designer.
// Everything here is a function of the runs alone, so it is the same at any worker count.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/sim/SimOptions.h"
#include "app/sim/Study.h"
#include "app/sim/Summary.h"

namespace sim {

struct StudyReport {
  SimOptions options;
  std::vector<std::string> levelNames;  // by level index, from game.json
  std::vector<StudyRun> runs;
  std::vector<GroupSummary> summary;
  std::vector<Stall> stalls;
};

// "greedy @1/s", "script:opening @hold": a short name for a strategy and tap rate.
std::string GroupLabel(const std::string& strategy, double tapRate);

void PrintSummary(std::FILE* out, const StudyReport& report);
// runs.csv, summary.csv, purchases.csv, series.csv, per-minute.csv, stalls.csv, results.json.
// Returns an empty string, or one line naming the file that could not be written.
std::string WriteTables(const std::filesystem::path& folder, const StudyReport& report);
// coins-L.png, timeline-L.png per level and completion.png, drawn by gnuplot from data files
// in plot-data/. Returns the PNGs made; `problem` gets one line when gnuplot is missing or fails.
std::vector<std::string> WritePlots(const std::filesystem::path& folder,
                                    const StudyReport& report, std::string& problem);
std::string WriteIndex(const std::filesystem::path& folder, const StudyReport& report,
                       const std::vector<std::string>& plots);

}  // namespace sim
