#pragma once
// The window modes of curbside: the interactive demo, a screenshot of it, and the renderer
// bench. Each returns the process exit code: 0 when it ran, 2 (after one line on stderr) when
// there is no display or a file cannot be written.
#include "app/curbside/CommandLine.h"

namespace app {

int RunWindowDemo(const Options& options);
int RunScreenshot(const Options& options);
int RunBench(const Options& options);

// The one line for a screenshot path that cannot be written, or empty when it looks good (its
// folder exists and it is not itself a folder).
std::string CheckScreenshotPath(const std::string& path);

}  // namespace app
