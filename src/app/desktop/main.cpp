// curbside: the game's executable: the game in a window, or headless (tests, tools), or the
// kitchen demo in either.
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "app/desktop/DemoScene.h"
#include "app/desktop/SdlReplayWindow.h"
#include "app/desktop/WindowModes.h"
#include "engine/core/Log.h"
#include "session/CommandLine.h"
#include "session/DataFolder.h"
#include "session/HeadlessGame.h"
#include "session/ReplayRun.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const app::ParsedCommandLine parsed = app::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s\n", parsed.error.c_str());
    return 2;
  }
  const app::Options& options = parsed.options;
  if (options.help) {
    std::fputs(app::UsageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("curbside %s\n", CURBSIDE_VERSION);
    return 0;
  }
  // A replay plays on a data folder of its own: the player's is not even opened.
  if (!options.replay.empty()) {
    return app::RunReplay(app::ReplayRunOptions{options.replay, options.headless,
                                                options.contentDir, options.report, options.mute,
                                                app::OpenSdlReplayWindow});
  }
  // A folder named on the command line must work. Without one, a default that cannot be made
  // leaves the game playable with its progress in memory only (the store says so).
  const auto folder = engine::OpenDataFolder(app::GameDataFolderRequest(options.dataDir));
  if (!folder.Ok() && !options.dataDir.empty()) {
    std::fprintf(stderr, "curbside: %s\n", folder.Message().c_str());
    return 2;
  }
  if (folder.Ok()) {
    engine::LogDebug("Data folder: " + folder.Value().path.string());
  } else {
    engine::LogError(folder.Message());
  }
  const std::filesystem::path dataFolder = folder.Ok() ? folder.Value().path : "";
  if (!options.headless) {
    if (options.bench) return app::RunBench(options);
    if (!options.screenshot.empty()) return app::RunScreenshot(options, dataFolder);
    return app::RunWindow(options, dataFolder);
  }
  if (options.demo) {
    const app::DemoRun run = app::RunDemo(options.seed, options.frames, options.contentDir);
    if (!run.Ok()) {
      std::fprintf(stderr, "curbside: %s\n", run.error.c_str());
      return 2;
    }
    std::printf("%s\n", app::FormatSummary(run.summary).c_str());
    return 0;
  }
  return app::RunHeadlessGame(app::HeadlessGameFrom(options, dataFolder));
}
