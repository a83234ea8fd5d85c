#pragma once
// The real start-up without a window: the managers, the saved progress, the SDK's ready
// report and the saved level, stepped at a fixed 60 Hz, with scripted taps and developer
// commands. Prints one summary line and can write a JSON report of the run, and a WAV file of
// what the player would have heard.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "session/CommandLine.h"

namespace app {

struct HeadlessGameOptions {
  uint64_t frames = 600;
  uint64_t seed = 1;
  std::filesystem::path dataFolder;
  std::filesystem::path contentFolder;  // empty: the content folder the build knows
  std::filesystem::path reportFile;     // empty: no report
  double seconds = 0.0;                 // above 0: run this much game time instead of frames
  int32_t level = -1;                   // start this level instead of the saved one
  double tapRate = 0.0;                 // taps per second of real time
  std::vector<DevCommandAt> devCommands;
  std::filesystem::path scriptFile;  // empty: no script
  std::filesystem::path audioDump;   // empty: no sound; else what the mixer plays, as WAV
  bool wallClock = false;            // earnings while away by the device's clock
};

// The run the command line asks for, on `dataFolder` (the folder the caller opened).
HeadlessGameOptions HeadlessGameFrom(const Options& options, const std::filesystem::path& dataFolder);

// Returns the process exit code: 0, or 2 when the content or the report file is unusable.
int RunHeadlessGame(const HeadlessGameOptions& options);

}  // namespace app
