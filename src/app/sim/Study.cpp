/*
 * Plays a batch of plans in forked child processes and gathers what they produced. RunStudy keeps
 * up to the allowed number of children going; a child writes its result as JSON into its own
 * folder, and the parent, on waking for an ended child, reads that file and deletes the folder.
 * The map from process id to plan index ties the two sides together. A run that cannot start,
 * crashes or leaves no readable result gets an error text instead.
 */
#include "app/sim/Study.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <system_error>

#include "engine/storage/Json.h"

namespace sim {
namespace {

std::filesystem::path RunFolder(const std::filesystem::path& scratch, size_t index) {
  return scratch / ("run-" + std::to_string(index));
}

[[noreturn]] void PlayInChild(const RunPlan& plan, const std::filesystem::path& folder) {
  const RunResult result = PlayRun(plan);
  const bool written = engine::WriteJsonFile(folder / "result.json", ToJson(result)).Ok();
  // _Exit ends the child without running exit handlers or flushing stdio buffers inherited from
  // the parent. Exit code 3 means the result could not be written, and Collect turns it into an
  // error.
  std::_Exit(written ? 0 : 3);
}

RunResult Collect(const std::filesystem::path& folder, int status) {
  RunResult result;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    result.error = WIFSIGNALED(status)
                       ? "the run crashed (signal " + std::to_string(WTERMSIG(status)) + ")"
                       : "the run failed (exit " + std::to_string(WEXITSTATUS(status)) + ")";
  } else if (auto read = engine::ReadJsonFile(folder / "result.json"); !read.Ok()) {
    result.error = "the run's result is unreadable: " + read.Message();
  } else {
    try {
      // Assigned only when parsing succeeds, so a throw leaves the default result with just the
      // error set.
      result = RunResultFromJson(read.Value());
    } catch (const std::exception& e) {
      result.error = std::string("the run's result is incomplete: ") + e.what();
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return result;
}

}  // namespace

std::vector<StudyRun> RunStudy(std::vector<RunPlan> plans, int workers,
                               const std::filesystem::path& scratch, const ProgressFn& progress) {
  std::vector<StudyRun> runs(plans.size());
  std::map<pid_t, size_t> running;
  size_t next = 0;
  size_t done = 0;
  auto finish = [&](size_t index, RunResult result) {
    runs[index].result = std::move(result);
    ++done;
    if (progress) progress(done, runs.size());
  };
  while (done < runs.size()) {
    while (next < plans.size() && static_cast<int>(running.size()) < workers) {
      const size_t index = next++;
      runs[index].plan = plans[index];
      const std::filesystem::path folder = RunFolder(scratch, index);
      std::error_code made;
      std::filesystem::create_directories(folder, made);
      runs[index].plan.dataFolder = folder / "data";
      std::fflush(nullptr);  // a child must not print the parent's buffered output again
      // A folder that could not be made shares the path of a failed fork: -1 means no child
      // exists, and the run is finished at once as failed.
      const pid_t child = made ? -1 : ::fork();
      if (child == 0) PlayInChild(runs[index].plan, folder);
      if (child < 0) {
        RunResult failed;
        failed.error = made ? "cannot make " + folder.string() + ": " + made.message()
                            : "cannot start a process for the run";
        finish(index, std::move(failed));
        continue;
      }
      running.emplace(child, index);
    }
    // Every start may have failed, which leaves no child to wait for.
    if (running.empty()) continue;
    int status = 0;
    const pid_t ended = ::waitpid(-1, &status, 0);
    const auto it = running.find(ended);
    if (it == running.end()) continue;
    const size_t index = it->second;
    running.erase(it);
    finish(index, Collect(RunFolder(scratch, index), status));
  }
  return runs;
}

}  // namespace sim
