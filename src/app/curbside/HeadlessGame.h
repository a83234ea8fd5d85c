#pragma once
// The real start-up without a window: the managers, the saved progress, the SDK's ready
// report and the saved level, stepped at a fixed 60 Hz. Prints one summary line and can
// write a JSON report of the run.
#include <cstdint>
#include <filesystem>

namespace app {

struct HeadlessGameOptions {
  uint64_t frames = 600;
  uint64_t seed = 1;
  std::filesystem::path dataFolder;
  std::filesystem::path contentFolder;  // empty: the content folder the build knows
  std::filesystem::path reportFile;     // empty: no report
};

// Returns the process exit code: 0, or 2 when the content or the report file is unusable.
int RunHeadlessGame(const HeadlessGameOptions& options);

}  // namespace app
