// curbside-headless.js: the headless game for node, so a run in the browser's engine (wasm,
// its libc and libm) can be compared with the native binary's: same options, same report.
#include <cstdio>
#include <string_view>
#include <vector>

#include "session/CommandLine.h"
#include "session/HeadlessGame.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const app::ParsedCommandLine parsed = app::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s\n", parsed.error.c_str());
    return 2;
  }
  const app::Options& options = parsed.options;
  if (!options.replay.empty()) {
    std::fprintf(stderr, "curbside-headless: --replay is the desktop game's: curbside --replay FILE\n");
    return 2;
  }
  if (options.dataDir.empty()) {
    std::fprintf(stderr, "curbside-headless: --data-dir is required\n");
    return 2;
  }
  return app::RunHeadlessGame(app::HeadlessGameFrom(options, options.dataDir));
}
