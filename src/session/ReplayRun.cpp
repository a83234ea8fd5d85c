/*
 * Plays a recorded session again and turns the outcome into an exit code. RunReplay reads the
 * file, checks version and content, then picks the headless loop or the window. Both use Rebuild
 * to make the session from the header and the recorded clock readings, then let a ReplayPlayer
 * work around each step: BeforeStep, the step, AfterStep. The player's verdict goes to Tell, which
 * prints one line and chooses between 0 and 1; Refuse covers what cannot be played and returns 2.
 */
#include "session/ReplayRun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "content/ContentLoader.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldHash.h"
#include "engine/storage/Json.h"
#include "engine/storage/WholeFile.h"
#include "flow/ExtrasStore.h"
#include "flow/StateManager.h"
#include "platform/FrameLoop.h"
#include "session/DevPanel.h"
#include "session/GameSession.h"
#include "session/HeadlessDriver.h"
#include "session/ReplayClock.h"
#include "session/ReplayFile.h"
#include "session/ReplayPlayer.h"
#include "session/RunReport.h"
#include "ui/GameSettings.h"

namespace app {
namespace {

namespace fs = std::filesystem;

int Refuse(const std::string& line) {
  std::fprintf(stderr, "curbside: %s\n", line.c_str());
  return 2;
}

// A data folder of the replay's own under the temporary folder, removed with the object.
class PrivateFolder {
 public:
  // Empty Path() (and the reason) when it cannot be made.
  static PrivateFolder Make(std::string* error) {
    // Starts with an empty path, which is what the caller sees if the folder cannot be made.
    PrivateFolder folder;
    std::error_code ec;
    // mkdtemp replaces the XXXXXX in place with a unique ending and creates the folder, so the
    // pattern must be a writable string and holds the real path afterwards.
    std::string pattern = (fs::temp_directory_path(ec) / "curbside-replay-XXXXXX").string();
    if (ec || ::mkdtemp(pattern.data()) == nullptr) {
      *error = "cannot make a data folder for the replay under " +
               fs::temp_directory_path(ec).string();
      return folder;
    }
    folder.path = pattern;
    return folder;
  }
  PrivateFolder() = default;
  // The source is left with an empty path, so its destructor removes nothing and the folder has
  // one owner.
  PrivateFolder(PrivateFolder&& other) noexcept : path(std::exchange(other.path, {})) {}
  // Swapping hands the old folder, if there was one, to `other`, whose destructor removes it.
  PrivateFolder& operator=(PrivateFolder&& other) noexcept {
    std::swap(path, other.path);
    return *this;
  }
  ~PrivateFolder() {
    std::error_code ignored;
    // The empty path marks an object that owns no folder, either never made or moved from.
    if (!path.empty()) fs::remove_all(path, ignored);
  }
  const fs::path& Path() const { return path; }

 private:
  fs::path path;
};

// The refusals that need no session: version and content. Empty when the replay may run.
std::string CheckReplay(const ReplayRunOptions& options, const Replay& replay) {
  const std::string label = options.file.string();
  // The version must be equal, not just compatible, since other code could step the same input to
  // a different state.
  if (replay.header.version != CURBSIDE_VERSION) {
    return label + ": made by curbside " + replay.header.version + ", this is curbside " +
           CURBSIDE_VERSION;
  }
  // The folder is chosen as RecordSession chooses it: the option if given, otherwise the default.
  // Its path may differ from the recorded one, as only the checksum is compared.
  const fs::path content =
      options.contentFolder.empty() ? content::DefaultContentFolder() : options.contentFolder;
  const std::optional<uint64_t> checksum = ContentChecksum(content);
  if (!checksum) return label + ": cannot read the content in " + content.string();
  if (*checksum != replay.header.contentChecksum) {
    return label + ": made with other content (checksum " +
           HashText(replay.header.contentChecksum) + "; the content in " + content.string() +
           " gives " + HashText(*checksum) + ")";
  }
  return {};
}

// The saves the recording started from, in the replay's own folder.
std::string SeedSaves(const fs::path& folder, const ReplaySaves& saves) {
  for (const auto& [name, bytes] : {std::pair{flow::StateManager::kFileName, &saves.gameStore},
                                    {flow::ExtrasStore::kFileName, &saves.gameExtras}}) {
    // A save that was absent at recording stays absent here. One that existed but was empty is
    // still written, as an empty file.
    if (!*bytes) continue;
    if (const engine::StorageStatus written = engine::WriteFileAtomic(folder / name, **bytes);
        !written.Ok()) {
      return written.Message();
    }
  }
  return {};
}

// The recorded session rebuilt: the same seed, level and saves, and whatever else made objects
// in the world before its first step (the developer panel, a headless run's player).
struct ReplayedSession {
  // Members are destroyed in reverse order: the session first, then the clock it reads, and last
  // the folder that holds its files. Reordering them would break this.
  PrivateFolder folder;
  std::unique_ptr<ReplayedClock> clock;  // outlives the session, which reads it as it ends
  std::unique_ptr<GameSession> session;
  // Owned by the session's world. Null when the recording came from a window.
  const HeadlessDriver* driver = nullptr;
};

std::unique_ptr<ReplayedSession> Rebuild(const ReplayRunOptions& options, const Replay& replay,
                                         std::string* error) {
  // An early return below destroys this object, which also removes the private folder.
  auto rebuilt = std::make_unique<ReplayedSession>();
  rebuilt->folder = PrivateFolder::Make(error);
  if (rebuilt->folder.Path().empty()) return nullptr;
  // The saves must be in the folder before GameSession::Create is given it.
  if (std::string why = SeedSaves(rebuilt->folder.Path(), replay.header.saves); !why.empty()) {
    *error = std::move(why);
    return nullptr;
  }
  const ReplayHeader& header = replay.header;
  // The readings keep their order in the file; their frame numbers are not passed on to the clock.
  std::vector<int64_t> readings;
  for (const ReplayEntry& entry : replay.entries) {
    if (entry.kind == ReplayEntry::Kind::Clock) readings.push_back(entry.seconds);
  }
  rebuilt->clock = std::make_unique<ReplayedClock>(std::move(readings));
  // SessionOptions is filled by position: seed, data folder, content folder, level, clock. The
  // clock is passed only if the recorded session had one, so a session without a clock is rebuilt
  // without one.
  rebuilt->session = GameSession::Create(
      SessionOptions{header.seed, rebuilt->folder.Path(), options.contentFolder, header.level,
                     header.wallClock ? rebuilt->clock.get() : nullptr},
      error);
  if (!rebuilt->session) return nullptr;
  engine::World& world = rebuilt->session->World();
  // A window's pause menu offers Quit (RunWindow sets it), and the menu builds itself by what is
  // offered. A recorded Quit ends the recording there, so here it has nothing to do.
  if (!header.headless) world.GetSystem<game_ui::GameSettings>().quit = [] {};
  // The panel and the driver add objects to the world, so they are made here, before either caller
  // takes the first step.
  if (header.dev) BuildDevPanel(world);
  if (header.headless) {
    rebuilt->driver = &world.CreateObject("HeadlessDriver")
                           .AddComponent<HeadlessDriver>(header.headless->tapRate,
                                                         header.headless->devCommands,
                                                         header.headless->script);
  }
  return rebuilt;
}

nlohmann::ordered_json VerdictJson(const ReplayRunOptions& options, const ReplayVerdict& verdict) {
  // No difference becomes a JSON null, which a reader can tell from a difference at frame 0.
  auto frameOrNull = [](const std::optional<uint64_t>& frame) {
    return frame ? nlohmann::ordered_json(*frame) : nlohmann::ordered_json(nullptr);
  };
  nlohmann::ordered_json json;
  json["file"] = options.file.string();
  json["matches"] = verdict.Matches();
  json["recordedStateHash"] = HashText(verdict.recordedHash);
  json["checkpoints"] = verdict.checkpoints;
  json["firstDifferentCheckpoint"] = frameOrNull(verdict.firstDifferentCheckpoint);
  json["purchasesRecorded"] = verdict.purchasesRecorded;
  json["purchasesReplayed"] = verdict.purchasesReplayed;
  json["firstDifferentPurchase"] = frameOrNull(verdict.firstDifferentPurchase);
  return json;
}

// The one line of the outcome; its exit code.
int Tell(const ReplayRunOptions& options, const Replay& replay, const ReplayVerdict& verdict) {
  const std::string file = options.file.string();
  // A playback ended early, as with Escape in the window, is judged on what it reached. Stopped at
  // frame 300 of 1200 with no difference so far, it returns 0.
  if (verdict.frames < replay.EndFrame()) {
    std::printf("curbside: replay of %s stopped at frame %llu of %llu\n", file.c_str(),
                static_cast<unsigned long long>(verdict.frames),
                static_cast<unsigned long long>(replay.EndFrame()));
    return verdict.Matches() ? 0 : 1;
  }
  if (verdict.Matches()) {
    std::printf("curbside: replay of %s matches its recording: %llu frames, hash=%s\n",
                file.c_str(), static_cast<unsigned long long>(verdict.frames),
                HashText(verdict.replayedHash).c_str());
    return 0;
  }
  // Matches() is false only if one of the two is set, so the else branch can rely on
  // firstDifferentPurchase having a value.
  if (verdict.firstDifferentCheckpoint) {
    std::printf("curbside: replay of %s differs from its recording from checkpoint frame %llu\n",
                file.c_str(), static_cast<unsigned long long>(*verdict.firstDifferentCheckpoint));
  } else {
    std::printf("curbside: replay of %s differs from its recording at the purchase of frame %llu\n",
                file.c_str(), static_cast<unsigned long long>(*verdict.firstDifferentPurchase));
  }
  return 1;
}

int RunHeadless(const ReplayRunOptions& options, const Replay& replay) {
  // Made before the session and read after the inner block has destroyed it, so the log section is
  // taken once the session has fully shut down.
  CountedLog log;
  nlohmann::ordered_json report;
  ReplayVerdict verdict;
  {
    std::string error;
    auto rebuilt = Rebuild(options, replay, &error);
    if (!rebuilt) return Refuse(options.file.string() + ": " + error);
    engine::World& world = rebuilt->session->World();
    ReplayPlayer player(world, replay);
    // Lets a recorded suspend reach the session as the real one did. The reference stays valid
    // because `rebuilt` outlives the player.
    player.suspend = [&session = *rebuilt->session](bool left) { session.SetSuspended(left); };
    while (!player.Done()) {
      player.BeforeStep();
      world.Step(engine::kFixedStep);
      player.AfterStep();
    }
    // A recording that ended before its first step gives the loop nothing to run. AfterStep is
    // called once by hand so the player can still check what was recorded for frame 0.
    if (replay.EndFrame() == 0) player.AfterStep();
    verdict = player.Verdict();
    // Must run inside this block, since it reads the session and the driver, which are gone after
    // it.
    AddRunReport(*rebuilt->session, rebuilt->driver, report);
  }
  report["replay"] = VerdictJson(options, verdict);
  report["log"] = log.Counter().ToJson();
  if (!options.reportFile.empty()) {
    if (const engine::StorageStatus written = engine::WriteJsonFile(options.reportFile, report);
        !written.Ok()) {
      // A report that cannot be written gives exit code 2, and the outcome line is not printed,
      // even if the replay matched.
      return Refuse("--report: " + written.Message());
    }
  }
  return Tell(options, replay, verdict);
}

// The real backend, but its events (and its sizes) go to a world of their own: the replay's
// world hears only the recording. The caller reads that world for the keys that end playback.
class PlaybackBackend final : public platform::Backend {
 public:
  // Keeps references only, so the real backend and the sink must both outlive it.
  PlaybackBackend(platform::Backend& real, engine::World& sink) : real(real), sink(sink) {}
  platform::PumpResult PumpEvents(engine::World&) override { return real.PumpEvents(sink); }
  // Sending the real size to the sink keeps it from replacing the recorded size in the replayed
  // world when the viewer resizes the window.
  void SyncDisplay(engine::World&) override { real.SyncDisplay(sink); }
  engine::Vec2 DrawableSize() const override { return real.DrawableSize(); }
  double Seconds() const override { return real.Seconds(); }
  bool IsSuspended() const override { return real.IsSuspended(); }
  void Wait(double seconds) override { real.Wait(seconds); }
  void Present() override { real.Present(); }
  void Drive(const platform::FrameCallback& frame) override { real.Drive(frame); }
  void FeedAudio(engine::audio::Mixer& mixer) override { real.FeedAudio(mixer); }

 private:
  platform::Backend& real;
  engine::World& sink;
};

int RunInWindow(const ReplayRunOptions& options, const Replay& replay) {
  if (!options.openWindow) {
    return Refuse("this program cannot show a replay; to replay without a window: --headless");
  }
  // The window the recording began in, in window units.
  ReplayWindowRequest request;
  for (const ReplayEntry& entry : replay.entries) {
    if (entry.kind != ReplayEntry::Kind::Display) continue;
    // Recorded sizes are in pixels, so they are divided by the scale: 2560 by 1440 at scale 2 asks
    // for a window of 1280 by 720. The result is at least 1. Only the first display entry counts;
    // without one the request stays 0 by 0.
    request.width = std::max(1, static_cast<int>(entry.size.x / entry.dpiScale));
    request.height = std::max(1, static_cast<int>(entry.size.y / entry.dpiScale));
    break;
  }
  request.title = "Curbside Kitchen (replay)";
  request.audio = !options.mute;
  std::string error;
  std::unique_ptr<ReplayWindow> runner = options.openWindow(request, &error);
  // The "no display" prefix is part of the OpenReplayWindow contract; changing that text in an
  // opener would lose this hint.
  if (!runner && error.starts_with("no display")) {
    return Refuse(error + "; to replay without one: curbside --replay FILE --headless");
  }
  if (!runner) return Refuse(error);
  auto rebuilt = Rebuild(options, replay, &error);
  if (!rebuilt) return Refuse(options.file.string() + ": " + error);
  GameSession& game = *rebuilt->session;
  engine::World& world = game.World();
  engine::World sink(0);
  PlaybackBackend backend(runner->GetBackend(), sink);
  platform::FrameLoop loop(backend, world, [&runner](engine::World& w) { runner->Draw(w); });
  // Replaces the empty function that Rebuild may have set. It can only be done here, because the
  // loop needs the rebuilt world and so is made after it.
  world.GetSystem<game_ui::GameSettings>().quit = [&loop] { loop.RequestQuit(); };
  ReplayPlayer player(world, replay);
  player.suspend = [&game](bool left) { game.SetSuspended(left); };
  loop.SetBeforeStep([&player](engine::World&) { player.BeforeStep(); });
  loop.SetAfterStep([&player, &loop](engine::World&) {
    player.AfterStep();
    // Asks to quit right after the last recorded step has been checked, as there is no recording
    // to follow beyond it.
    if (player.Done()) loop.RequestQuit();
  });
  if (replay.EndFrame() == 0) player.AfterStep();
  backend.Drive([&] {
    // Covers a replay that is done before its first frame, such as one with no steps. Returning
    // false ends the drive.
    if (player.Done()) return false;
    bool more = loop.Frame();
    // The player's own keys reach only the sink: Escape ends the playback.
    sink.Step(0.0f);
    if (sink.GetSystem<engine::InputSystem>().GetKeyDown(engine::Key::Escape)) more = false;
    game.UpdateAudio(backend.IsSuspended());
    backend.FeedAudio(game.Mixer());
    return more;
  });
  return Tell(options, replay, player.Verdict());
}

}  // namespace

// Reading and checking come first, so a refused file opens no window and creates no private
// folder.
int RunReplay(const ReplayRunOptions& options) {
  const ReplayRead read = ReadReplay(options.file);
  if (!read.Ok()) return Refuse(read.error);
  if (const std::string refused = CheckReplay(options, read.replay); !refused.empty()) {
    return Refuse(refused);
  }
  return options.headless ? RunHeadless(options, read.replay) : RunInWindow(options, read.replay);
}

}  // namespace app
