#pragma once
// Many runs at once: each in a forked process of its own (the game's managers are one per
// process) with a private temporary data folder, at most `workers` at a time. A run depends
// only on its plan, so the results, kept in plan order, are the same at any worker count.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <vector>

#include "app/sim/SimRun.h"

namespace sim {

struct StudyRun {
  RunPlan plan;
  RunResult result;
};

// Called after each run ends, with how many have ended.
using ProgressFn = std::function<void(size_t done, size_t total)>;

// `scratch` holds the runs' folders while they play; each is removed once read.
std::vector<StudyRun> RunStudy(std::vector<RunPlan> plans, int workers,
                               const std::filesystem::path& scratch, const ProgressFn& progress);

}  // namespace sim
