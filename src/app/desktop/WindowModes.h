#pragma once
// The window modes of curbside: the game (or, with --demo, the engine demo) in a window, a
// screenshot of it, and the renderer bench. Each returns the process exit code: 0 when it ran, 2
// (after one line on stderr) when there is no display or a file cannot be written.
#include <filesystem>
#include <string>

#include "session/CommandLine.h"

namespace app {

// dataFolder: where the game keeps its saved progress (unused by the demo).
int RunWindow(const Options& options, const std::filesystem::path& dataFolder);
int RunScreenshot(const Options& options, const std::filesystem::path& dataFolder);
int RunBench(const Options& options);

// The one line for a screenshot path that cannot be written, or empty when it looks good (its
// folder exists and it is not itself a folder).
std::string CheckScreenshotPath(const std::string& path);

}  // namespace app
