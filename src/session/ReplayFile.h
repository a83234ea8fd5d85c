#pragma once
// A replay file: what one session of the game took in, keyed to the fixed steps, so the run
// can be played again and checked frame for frame. JSON lines: a header object, then one
// array per line, [frame, kind, ...], in frame order, closed by an "end" line (see
// docs/replays.md). Frames count world steps from 1; an entry of frame F is applied just
// before step F (input, screen size) or checked just after it (purchases, state hashes).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputSystem.h"
#include "session/CommandLine.h"
#include "session/PlayerScript.h"

namespace app {

inline constexpr int kReplayFormat = 1;

// The two saves at the start of the session: their bytes, or nothing when the file was absent.
struct ReplaySaves {
  std::optional<std::string> gameStore;
  std::optional<std::string> gameExtras;
};

// What a headless run's player did: its own taps, script and developer commands, which it
// plays again itself.
struct ReplayHeadlessPlayer {
  double tapRate = 0.0;
  std::vector<DevCommandAt> devCommands;
  std::vector<ScriptAction> script;
};

struct ReplayHeader {
  std::string version;
  uint64_t contentChecksum = 0;
  uint64_t seed = 1;
  int32_t level = -1;  // the level asked for on the command line; -1: the saved one
  bool dev = false;    // the developer panel was built (a window run with --dev)
  bool wallClock = false;  // the session read the calendar (earnings while away)
  uint64_t checkpointEvery = 60;
  ReplaySaves saves;
  std::optional<ReplayHeadlessPlayer> headless;  // none: a window run, its input recorded
};

struct ReplayEntry {
  enum class Kind : uint8_t { Input, Display, Purchase, Checkpoint, End, Clock, Suspend };
  uint64_t frame = 0;
  Kind kind = Kind::Input;
  engine::InputSystem::RawEvent input{};  // Input
  engine::Vec2 size{0.0f};              // Display: drawable pixels
  float dpiScale = 1.0f;                // Display
  std::string purchase{};               // Purchase: the action's name
  int32_t value = 0;                    // Purchase: the new level, or the segment's marker;
                                        // Suspend: 1 left (minimised, hidden), 0 back
  int64_t seconds = 0;                  // Clock: the calendar's reading, in Unix seconds
  uint64_t hash = 0;                    // Checkpoint, End: the state hash after the step

  friend bool operator==(const ReplayEntry&, const ReplayEntry&) = default;
};

struct Replay {
  ReplayHeader header;
  std::vector<ReplayEntry> entries;  // the End entry last
  uint64_t EndFrame() const { return entries.empty() ? 0 : entries.back().frame; }
  uint64_t EndHash() const { return entries.empty() ? 0 : entries.back().hash; }
};

struct ReplayRead {
  Replay replay;
  std::string error;  // one line naming the file and what is wrong; empty when good
  bool Ok() const { return error.empty(); }
};

std::string FormatReplayHeader(const ReplayHeader& header);
// One line, without its newline.
std::string FormatReplayEntry(const ReplayEntry& entry);

// Checks the format and the order of frames; `label` names the file in errors. The version
// and the content are the caller's to compare.
ReplayRead ParseReplay(std::string_view text, const std::string& label);
ReplayRead ReadReplay(const std::filesystem::path& file);

// FNV-1a over every JSON file under the folder (relative path and bytes, in path order): what
// the content loader can read. Nothing when the folder cannot be read.
std::optional<uint64_t> ContentChecksum(const std::filesystem::path& folder);

std::string HashText(uint64_t hash);

}  // namespace app
