/*
 * Turns a running session into a text log on disk. RecordSession gathers the header and calls
 * Start, which creates the file, writes the header and hooks raw input. From then on, callbacks
 * from the input system, the clock and the step hooks hand entries to Add, which appends them to
 * one buffer that Flush moves to the file. The handle `out` doubles as the state: once Finish or a
 * failed write has made it null, Add and the step hooks record nothing. BeforeStep and AfterStep
 * must come in pairs, because they keep the flag that decides which frame a clock reading belongs
 * to.
 */
#include "session/ReplayRecorder.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <system_error>
#include <vector>

#include "content/ContentLoader.h"
#include "engine/camera/Display.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldHash.h"
#include "engine/storage/WholeFile.h"
#include "flow/ExtrasStore.h"
#include "flow/StateManager.h"
#include "platform/FrameLoop.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr size_t kFlushBytes = size_t{64} << 10;
constexpr std::string_view kExtension = ".replay";

// "replay-20261226-050812-345.replay", in UTC: names sort as the sessions began.
fs::path NewFileName(const fs::path& folder) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // The part within the second, 0 to 999. Padding it to three digits keeps 45 ms ("045") ahead of
  // 345 ms when names are sorted.
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char stamp[40];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  char name[64];
  std::snprintf(name, sizeof name, "replay-%s-%03d", stamp, static_cast<int>(millis));
  fs::path file = folder / (std::string(name) + std::string(kExtension));
  std::error_code ignored;
  // A name already taken gets "-2", then "-3" and so on. If exists() fails it returns false, which
  // ends the loop and leaves the exclusive open in Start to report the trouble.
  for (int n = 2; fs::exists(file, ignored); ++n) {
    file = folder / (std::string(name) + "-" + std::to_string(n) + std::string(kExtension));
  }
  return file;
}

// Removes the oldest replay files but `keep` (the new one among them).
void Prune(const fs::path& folder, const fs::path& current, int keep) {
  std::error_code error;
  std::vector<fs::path> others;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const fs::path& path = it->path();
    if (path.extension() == kExtension && path != current && it->is_regular_file(error)) {
      others.push_back(path);
    }
  }
  std::sort(others.begin(), others.end());
  // The current file is not in `others` but takes one of the places. With keep = 5 and 7 others,
  // room is 4, so the loop removes indices 0, 1 and 2. A keep of 1 or less leaves room for none of
  // the others.
  const size_t room = keep > 1 ? static_cast<size_t>(keep - 1) : 0;
  for (size_t i = 0; i + room < others.size(); ++i) {
    std::error_code ignored;
    fs::remove(others[i], ignored);
  }
}

// Past the game's own limit for a save (1 MiB), so a save it refuses as too big is recorded
// as such, but no further: the header stays small.
constexpr size_t kMaxSaveBytes = size_t{2} << 20;

// Returns nothing both for a save that does not exist and for one that cannot be read; only the
// second clears `ok` and fills `why`. `ok` is never set to true here, so the caller must do that
// first.
std::optional<std::string> ReadSave(const fs::path& file, bool& ok, std::string* why) {
  const auto bytes = engine::ReadWholeFile(file, kMaxSaveBytes);
  if (bytes.Ok()) return bytes.Value();
  if (bytes.Error() != engine::StorageError::NotFound) {
    ok = false;
    *why = bytes.Message();
  }
  return std::nullopt;
}

}  // namespace

std::optional<ReplaySaves> ReplayRecorder::ReadSaves(const fs::path& dataFolder, std::string* why) {
  bool ok = true;
  ReplaySaves saves;
  saves.gameStore = ReadSave(dataFolder / flow::StateManager::kFileName, ok, why);
  // Skipped after a failure, so `why` keeps the reason of the first file.
  if (ok) saves.gameExtras = ReadSave(dataFolder / flow::ExtrasStore::kFileName, ok, why);
  if (!ok) return std::nullopt;
  return saves;
}

ReplayRecorder::ReplayRecorder(engine::World& world, const ReplayRecorderOptions& options)
    : world(world), options(options) {}

std::unique_ptr<ReplayRecorder> ReplayRecorder::Start(engine::World& world,
                                                      const ReplayHeader& header,
                                                      const ReplayRecorderOptions& options) {
  std::unique_ptr<ReplayRecorder> recorder(new ReplayRecorder(world, options));
  const fs::path folder = options.dataFolder / kFolderName;
  std::error_code error;
  fs::create_directories(folder, error);
  recorder->file = NewFileName(folder);
  // "x": never onto a file that appeared meanwhile.
  recorder->out = error ? nullptr : std::fopen(recorder->file.c_str(), "wbx");
  if (recorder->out == nullptr) {
    // errno is turned into text before building the log line, which could change it.
    const std::string reason = error ? error.message() : std::strerror(errno);
    engine::LogError("Replay: cannot make " + recorder->file.string() + ": " + reason +
                     "; this session is not recorded");
    return nullptr;
  }
  // Comes after the new file is open, so a start that fails there deletes no older replay.
  Prune(folder, recorder->file, options.keep);
  // AfterStep takes the frame modulo this value, so a header that says 0 is raised to 1.
  recorder->checkpointEvery = std::max<uint64_t>(1, header.checkpointEvery);
  recorder->buffer = FormatReplayHeader(header) + "\n";
  recorder->lastFlushFrame = world.GetTime().FrameCount();
  // Puts the header on disk before any step runs. If that write fails, Stop has already closed the
  // file, and Start gives up before hooking the input.
  recorder->Flush();
  if (!recorder->Recording()) return nullptr;
  if (options.recordInput) {
    // The observer keeps a plain pointer. It stays valid when the unique_ptr is handed to the
    // caller, since the object itself does not move, and Finish or Stop removes the observer.
    ReplayRecorder* self = recorder.get();
    world.GetSystem<engine::InputSystem>().SetRawEventObserver(
        [self](const engine::InputSystem::RawEvent& event) {
          self->Add(ReplayEntry{.frame = self->world.GetTime().FrameCount(),
                                .kind = ReplayEntry::Kind::Input,
                                .input = event});
        });
  }
  return recorder;
}

// Finish hashes the world and unhooks the clock, so both must still be alive when the recorder is
// destroyed.
ReplayRecorder::~ReplayRecorder() { Finish(); }

// The loop keeps `this` in both hooks and Finish does not take them out, so the recorder must
// outlive the loop's last step. After Finish the hooks still run but record nothing.
void ReplayRecorder::Attach(platform::FrameLoop& loop) {
  loop.SetBeforeStep([this](engine::World&) { BeforeStep(); });
  loop.SetAfterStep([this](engine::World&) { AfterStep(); });
}

void ReplayRecorder::Listen(RecordingClock& recording) {
  clock = &recording;
  clock->heard = [this](int64_t seconds) {
    Add(ReplayEntry{.frame = FrameNow(), .kind = ReplayEntry::Kind::Clock, .seconds = seconds});
  };
}

void ReplayRecorder::NoteSuspended(bool suspended) {
  Add(ReplayEntry{
      .frame = FrameNow(), .kind = ReplayEntry::Kind::Suspend, .value = suspended ? 1 : 0});
}

// With 120 steps done, a reading before the next BeforeStep gets frame 121. Once the world counts
// that step as 121, a reading inside it gets 121 as well.
uint64_t ReplayRecorder::FrameNow() const {
  return world.GetTime().FrameCount() + (inStep ? 0 : 1);
}

void ReplayRecorder::BeforeStep() {
  // Set ahead of the early returns below, so the flag is right even when the screen has not
  // changed.
  inStep = true;
  if (!Recording()) return;
  const engine::Display& display = world.GetSystem<engine::Display>();
  // Only changes are recorded. `displayKnown` starts false, so the first step always writes an
  // entry, even if the real size equals the initial values.
  if (displayKnown && display.Size() == displaySize && display.DpiScale() == displayDpi) return;
  displayKnown = true;
  displaySize = display.Size();
  displayDpi = display.DpiScale();
  Add(ReplayEntry{.frame = world.GetTime().FrameCount() + 1,
                  .kind = ReplayEntry::Kind::Display,
                  .size = displaySize,
                  .dpiScale = displayDpi});
}

void ReplayRecorder::AfterStep() {
  inStep = false;
  if (!Recording()) return;
  // Purchases go in before the checkpoint of the same frame, and both before the size test, so a
  // file that ends here still holds them.
  for (const ReplayEntry& entry : purchases.AfterStep(world)) Add(entry);
  const uint64_t frame = world.GetTime().FrameCount();
  if (frame % checkpointEvery == 0) {
    Add(ReplayEntry{
        .frame = frame, .kind = ReplayEntry::Kind::Checkpoint, .hash = engine::HashWorld(world)});
  }
  // Counts what is on disk plus what is waiting. Finish then adds the end line, so the file ends
  // slightly past the bound. In the message, the default 16777216 bytes shows as 16384 KiB.
  if (written + buffer.size() >= options.maxBytes) {
    engine::LogInfo("Replay: " + file.string() + " reached its bound of " +
                    std::to_string(options.maxBytes >> 10) + " KiB; it ends at frame " +
                    std::to_string(frame));
    Finish();
    return;
  }
  if (frame - lastFlushFrame >= options.flushEverySteps || buffer.size() >= kFlushBytes) {
    lastFlushFrame = frame;
    Flush();
  }
}

void ReplayRecorder::Finish() {
  // Done even when recording has already stopped: Stop leaves the clock's callback in place, and
  // it points to this object.
  if (clock != nullptr) clock->heard = {};
  clock = nullptr;
  if (!Recording()) return;
  Add(ReplayEntry{.frame = world.GetTime().FrameCount(),
                  .kind = ReplayEntry::Kind::End,
                  .hash = engine::HashWorld(world)});
  Flush();
  // Flush may have failed and called Stop, which already closed the file.
  if (out == nullptr) return;
  if (std::fclose(out) != 0) {
    // After fclose the handle is unusable even if the call failed. It is cleared first so that
    // Stop does not close it again.
    out = nullptr;
    Stop(std::strerror(errno));
    return;
  }
  out = nullptr;
  world.GetSystem<engine::InputSystem>().SetRawEventObserver({});
}

void ReplayRecorder::Add(const ReplayEntry& entry) {
  if (!Recording()) return;
  buffer += FormatReplayEntry(entry);
  buffer += '\n';
}

void ReplayRecorder::Flush() {
  if (out == nullptr || buffer.empty()) return;
  const size_t put = std::fwrite(buffer.data(), 1, buffer.size(), out);
  if (put != buffer.size() || std::fflush(out) != 0) {
    Stop(std::strerror(errno));
    return;
  }
  written += put;
  buffer.clear();
}

// Ends recording for good after a failed write. The buffered lines are dropped, and no end line is
// written because Finish returns early once `out` is null.
void ReplayRecorder::Stop(const std::string& why) {
  engine::LogError("Replay: cannot write " + file.string() + ": " + why +
                   "; the game goes on without its replay");
  if (out != nullptr) std::fclose(out);
  out = nullptr;
  buffer.clear();
  world.GetSystem<engine::InputSystem>().SetRawEventObserver({});
}

std::unique_ptr<ReplayRecorder> RecordSession(GameSession& session, const SessionOptions& options,
                                              bool dev, const std::optional<ReplaySaves>& saves,
                                              const std::string& savesError,
                                              std::optional<ReplayHeadlessPlayer> headless) {
  if (options.dataFolder.empty()) return nullptr;
  // `saves` is empty only when reading failed. Saves that do not exist yet arrive as a filled
  // ReplaySaves with empty members.
  if (!saves) {
    engine::LogError("Replay: " + savesError + "; this session is not recorded");
    return nullptr;
  }
  const fs::path content =
      options.contentFolder.empty() ? content::DefaultContentFolder() : options.contentFolder;
  const std::optional<uint64_t> checksum = ContentChecksum(content);
  if (!checksum) {
    engine::LogError("Replay: cannot read the content in " + content.string() +
                     " for its checksum; this session is not recorded");
    return nullptr;
  }
  ReplayHeader header;
  header.version = CURBSIDE_VERSION;
  header.contentChecksum = *checksum;
  header.seed = options.seed;
  header.level = options.level;
  header.dev = dev;
  header.wallClock = options.wallClock != nullptr;
  header.saves = *saves;
  header.headless = std::move(headless);
  ReplayRecorderOptions recorder;
  recorder.dataFolder = options.dataFolder;
  // Reads header.headless, since `headless` has been moved from by now.
  recorder.recordInput = !header.headless.has_value();
  return ReplayRecorder::Start(session.World(), header, recorder);
}

}  // namespace app
