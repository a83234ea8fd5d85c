#include "app/desktop/WindowModes.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/desktop/LevelBench.h"
#include "app/desktop/WindowDemo.h"
#include "content/ContentLoader.h"
#include "engine/scene/World.h"
#include "platform/FrameLoop.h"
#include "platform/PngFile.h"
#include "platform/gl/BenchScene.h"
#include "platform/gl/InstancedFloor.h"
#include "platform/sdl/WindowRunner.h"
#include "session/DevPanel.h"
#include "session/GameSession.h"
#include "session/ReplayRecorder.h"
#include "ui/GameSettings.h"

namespace app {
namespace {

using platform::sdl::RunnerOptions;
using platform::sdl::WindowRunner;

RunnerOptions RunnerOptionsFor(const Options& options, bool vsync) {
  RunnerOptions runner;
  runner.window.width = options.width;
  runner.window.height = options.height;
  runner.window.vsync = vsync;
  return runner;
}

// The window, or nullptr after the line that says why and how to run without one. This is
// where the app picks its backend: the desktop one (SDL), through its window runner.
std::unique_ptr<WindowRunner> OpenWindow(const RunnerOptions& options) {
  std::string error;
  auto runner = WindowRunner::Create(options, &error);
  if (!runner && error.starts_with("no display")) {
    std::fprintf(stderr, "curbside: %s; to run without one: curbside --headless\n", error.c_str());
  } else if (!runner) {
    std::fprintf(stderr, "curbside: %s\n", error.c_str());
  }
  return runner;
}

// What a window run shows: the demo, or the game (whose level brings its camera). Owns whichever
// it is.
class WindowScene {
 public:
  // nullptr with the one-line reason in `error`.
  static std::unique_ptr<WindowScene> Create(const Options& options,
                                             const std::filesystem::path& dataFolder,
                                             std::string* error,
                                             engine::WallClock* wallClock = nullptr) {
    auto scene = std::unique_ptr<WindowScene>(new WindowScene());
    if (options.demo) {
      content::ContentResult loaded = content::LoadGameContent(
          options.contentDir.empty() ? content::DefaultContentFolder()
                                     : std::filesystem::path(options.contentDir));
      if (!loaded.Ok()) {
        *error = loaded.error;
        return nullptr;
      }
      scene->demo = std::make_unique<engine::World>(options.seed);
      BuildWindowDemo(*scene->demo, loaded.content);
      return scene;
    }
    scene->game = GameSession::Create(
        SessionOptions{options.seed, dataFolder, options.contentDir, options.level, wallClock},
        error);
    if (!scene->game) return nullptr;
    if (options.dev) BuildDevPanel(scene->game->World());
    return scene;
  }
  engine::World& World() { return demo ? *demo : game->World(); }
  // The game's session; nullptr for the demo, which is silent.
  GameSession* Game() { return game.get(); }

 private:
  WindowScene() = default;
  std::unique_ptr<engine::World> demo;
  std::unique_ptr<GameSession> game;
};

}  // namespace

std::string CheckScreenshotPath(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path file(path);
  if (fs::is_directory(file, ec)) return "curbside: cannot write " + path + ": it is a folder";
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (!fs::is_directory(folder, ec)) {
    return "curbside: cannot write " + path + ": no folder " + folder.string();
  }
  return {};
}

int RunWindow(const Options& options, const std::filesystem::path& dataFolder) {
  RunnerOptions runnerOptions = RunnerOptionsFor(options, true);
  runnerOptions.window.audio = !options.mute && !options.demo;
  auto runner = OpenWindow(runnerOptions);
  if (!runner) return 2;
  platform::Backend& backend = runner->GetBackend();
  // A folder named on the command line wins over one the platform keeps.
  const bool platformFolder = options.dataDir.empty() && !backend.DataFolder().empty();
  const std::filesystem::path folder = platformFolder ? backend.DataFolder() : dataFolder;
  // Read before the session does: it may move a broken save aside.
  std::string savesError;
  const std::optional<ReplaySaves> saves =
      options.demo || folder.empty() ? std::nullopt
                                     : ReplayRecorder::ReadSaves(folder, &savesError);
  std::string error;
  // The player's game counts the time away; screenshots stay the same for a seed. The
  // recording notes what the clock said, so a replay can say it again.
  RecordingClock clock(DeviceClock());
  auto scene = WindowScene::Create(options, folder, &error, &clock);
  if (!scene) {
    std::fprintf(stderr, "curbside: %s\n", error.c_str());
    // The player may have started the game from a menu, with no terminal to read.
    backend.ShowMessage("Curbside Kitchen cannot start: " + error);
    return 2;
  }
  platform::FrameLoop loop = runner->Loop(scene->World());
  std::unique_ptr<ReplayRecorder> recorder;
  if (GameSession* session = scene->Game()) {
    recorder = RecordSession(
        *session, SessionOptions{options.seed, folder, options.contentDir, options.level, &clock},
        options.dev, saves, savesError, std::nullopt);
    if (recorder) {
      recorder->Attach(loop);
      recorder->Listen(clock);
    }
  }
  // Escape opens the pause menu in the game itself (the UIManager); it never quits, even in
  // fullscreen. The menu's Quit, and closing the window, end the run.
  scene->World().GetSystem<game_ui::GameSettings>().quit = [&loop] { loop.RequestQuit(); };
  GameSession* game = scene->Game();
  backend.Drive([&loop, &backend, game, &recorder] {
    const bool more = loop.Frame();
    // After the frame's steps, so this frame's cues are in the next frames queued.
    if (game != nullptr) {
      if (recorder && game->Suspended() != backend.IsSuspended()) {
        recorder->NoteSuspended(backend.IsSuspended());
      }
      game->SetSuspended(backend.IsSuspended());
      game->UpdateAudio(backend.IsSuspended());
      backend.FeedAudio(game->Mixer());
    }
    return more;
  });
  return 0;
}

int RunScreenshot(const Options& options, const std::filesystem::path& dataFolder) {
  if (const std::string error = CheckScreenshotPath(options.screenshot); !error.empty()) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  // Vsync off: the frames are stepped, not shown, so nothing needs to wait for the display.
  auto runner = OpenWindow(RunnerOptionsFor(options, false));
  if (!runner) return 2;
  std::string sceneError;
  auto scene = WindowScene::Create(options, dataFolder, &sceneError);
  if (!scene) {
    std::fprintf(stderr, "curbside: %s\n", sceneError.c_str());
    return 2;
  }
  const platform::FrameImage image = runner->RunFrames(scene->World(), options.frames, true);
  std::string error;
  if (!platform::WritePng(options.screenshot, image, &error)) {
    std::fprintf(stderr, "curbside: %s\n", error.c_str());
    return 2;
  }
  std::printf("curbside: wrote %s (%dx%d, %llu frames)\n", options.screenshot.c_str(), image.width,
              image.height, static_cast<unsigned long long>(options.frames));
  return 0;
}

int RunBench(const Options& options) {
  auto runner = OpenWindow(RunnerOptionsFor(options, false));
  if (!runner) return 2;
  constexpr int kWarmUpFrames = 60;
  constexpr int kMeasuredFrames = 300;
  constexpr int kLevelFrames = 600;
  struct Figures {
    double fps = 0.0;
    double drawCalls = 0.0;
  };
  // Steps and draws `world` as fast as it goes, timing `frames` of them.
  auto time = [&runner](engine::World& world, int frames) {
    const platform::Backend& backend = runner->GetBackend();
    const double start = backend.Seconds();
    long long drawCalls = 0;
    for (int i = 0; i < frames; ++i) {
      runner->RunFrames(world, 1);
      drawCalls += runner->LastDrawCalls();
    }
    const double seconds = backend.Seconds() - start;
    return Figures{frames / seconds, static_cast<double>(drawCalls) / frames};
  };
  auto measure = [&](bool withContent) {
    engine::World world(1);
    platform::gl::BuildRendererBenchScene(world, withContent);
    runner->RunFrames(world, kWarmUpFrames);
    return time(world, kMeasuredFrames);
  };
  const Figures empty = measure(false);
  const Figures full = measure(true);
  // The same picture in bare GL from buffers filled once: the floor for the bench scene.
  Figures floor;
  {
    const engine::Vec2 drawable = runner->GetBackend().DrawableSize();
    platform::gl::InstancedFloor boxes;
    std::string error;
    if (!boxes.Init(static_cast<int>(drawable.x), static_cast<int>(drawable.y), &error)) {
      std::fprintf(stderr, "curbside: %s\n", error.c_str());
      return 2;
    }
    engine::World world(1);
    platform::FrameLoop loop(runner->GetBackend(), world, [&](engine::World&) { boxes.Draw(); });
    for (int i = 0; i < kWarmUpFrames; ++i) loop.StepFrame();
    const double start = runner->GetBackend().Seconds();
    for (int i = 0; i < kMeasuredFrames; ++i) loop.StepFrame();
    floor = Figures{kMeasuredFrames / (runner->GetBackend().Seconds() - start), 3.0};
  }
  const engine::Vec2 size = runner->GetBackend().DrawableSize();
  std::printf("renderer bench at %dx%d, vsync off, %d frames after %d warm-up frames\n",
              static_cast<int>(size.x), static_cast<int>(size.y), kMeasuredFrames, kWarmUpFrames);
  std::printf("  empty scene   %8.1f fps  %6.1f draw calls/frame\n", empty.fps, empty.drawCalls);
  std::printf("  bench scene   %8.1f fps  %6.1f draw calls/frame\n", full.fps, full.drawCalls);
  std::printf("  raw GL floor  %8.1f fps  %6.1f draw calls/frame\n", floor.fps, floor.drawCalls);
  std::printf("  bench / empty frame time: %.2fx\n", empty.fps / full.fps);
  std::printf("  bench / raw GL floor fps: %.2fx\n", full.fps / floor.fps);
  if (options.level < 0) return 0;

  std::string error;
  auto level = LevelBench::Create(options.level, options.seed, &error);
  if (!level) {
    std::fprintf(stderr, "curbside: %s\n", error.c_str());
    return 2;
  }
  // The level comes up a frame after the start-up scene; then past its start screen.
  runner->RunFrames(level->World(), kWarmUpFrames);
  level->PassStartScreen();
  runner->RunFrames(level->World(), kWarmUpFrames);
  if (!level->Playing()) {
    std::fprintf(stderr, "curbside: level %d did not start for the bench\n", options.level);
    return 2;
  }
  const Figures played = time(level->World(), kLevelFrames);
  std::printf("  level %-7d %8.1f fps  %6.1f draw calls/frame (%d frames after %d warm-up)\n",
              options.level, played.fps, played.drawCalls, kLevelFrames, 2 * kWarmUpFrames);
  return 0;
}

}  // namespace app
