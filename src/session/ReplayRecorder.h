#pragma once
// Records a session to a replay file in the data folder's "replays" folder, keeping the newest
// few: the header (version, content checksum, seed, the saves at the start), then what reaches
// the world between steps (a window's input and screen size), the purchases the steps made and
// a state hash every checkpointEvery steps, closed by an end line at Finish.
//
// Lines are buffered and appended every few seconds of steps, and at Finish; the file stops
// growing at its bound (the end line is written there). Recording is a bystander: a write
// that fails logs one line and stops the recording, never the game, and the saves are only
// ever read.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "session/GameSession.h"
#include "session/PurchaseWatch.h"
#include "session/ReplayClock.h"
#include "session/ReplayFile.h"

namespace engine {
class World;
}

namespace platform {
class FrameLoop;
}

namespace app {

struct ReplayRecorderOptions {
  std::filesystem::path dataFolder;  // the replays go in its "replays" folder
  bool recordInput = true;           // false: a headless run, whose player plays itself again
  size_t maxBytes = size_t{16} << 20;
  int keep = 5;                     // replay files kept, this one included
  uint64_t flushEverySteps = 600;  // and whenever the buffer passes 64 KiB
};

class ReplayRecorder {
 public:
  static constexpr const char* kFolderName = "replays";

  // The saves as they are now, before a session reads them; nothing (with the reason) when
  // one exists but cannot be read whole, since a replay from other bytes would mislead.
  static std::optional<ReplaySaves> ReadSaves(const std::filesystem::path& dataFolder,
                                              std::string* why);

  // Starts recording `world` (which must outlive the recorder): makes the file and writes the
  // header. nullptr, after one log line, when the file cannot be made.
  static std::unique_ptr<ReplayRecorder> Start(engine::World& world, const ReplayHeader& header,
                                               const ReplayRecorderOptions& options);
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  // Around every step of the world.
  void BeforeStep();
  void AfterStep();
  // Both, on a frame loop's steps.
  void Attach(platform::FrameLoop& loop);
  // Notes each reading of `clock` (the session's) until Finish; the clock must outlive that.
  void Listen(RecordingClock& clock);
  // The game is left (minimised, hidden) or back, between steps.
  void NoteSuspended(bool suspended);

  // Writes the end line (the state hash now) and closes the file; later calls do nothing.
  void Finish();

  const std::filesystem::path& File() const { return file; }
  bool Recording() const { return out != nullptr; }

 private:
  ReplayRecorder(engine::World& world, const ReplayRecorderOptions& options);

  void Add(const ReplayEntry& entry);
  // A reading made inside step F belongs to F; one between steps, to the step that follows.
  uint64_t FrameNow() const;
  void Flush();
  void Stop(const std::string& why);

  engine::World& world;
  ReplayRecorderOptions options;
  std::filesystem::path file;
  std::FILE* out = nullptr;
  std::string buffer;
  size_t written = 0;
  uint64_t checkpointEvery = 60;
  uint64_t lastFlushFrame = 0;
  bool displayKnown = false;
  engine::Vec2 displaySize{0.0f};
  float displayDpi = 0.0f;
  PurchaseWatch purchases;
  RecordingClock* clock = nullptr;
  bool inStep = false;
};

// What a game run calls: the saves read before the session was made (ReadSaves), then the
// recording of the session started, unless there is no data folder or something cannot be
// read (one log line says so; the game goes on unrecorded). `headless` is the scripted
// player of a headless run, none for a window.
std::unique_ptr<ReplayRecorder> RecordSession(
    GameSession& session, const SessionOptions& options, bool dev,
    const std::optional<ReplaySaves>& saves, const std::string& savesError,
    std::optional<ReplayHeadlessPlayer> headless);

}  // namespace app
