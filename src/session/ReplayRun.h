#pragma once
// curbside --replay FILE: the recorded session again, on a private data folder seeded with the
// saves it started from (the player's own are never touched), headless as fast as it goes or
// in a window at the game's pace. Checks every recorded checkpoint and purchase and says where
// the run first differs.
#include <filesystem>
#include <string>

#include "session/ReplayWindow.h"

namespace app {

struct ReplayRunOptions {
  std::filesystem::path file;
  bool headless = false;
  std::filesystem::path contentFolder;  // empty: the content folder the build knows
  std::filesystem::path reportFile;     // headless: empty for no report
  bool mute = false;                    // window: no sound device
  OpenReplayWindow openWindow;          // empty: this program has no window to play in
};

// The exit code: 0 when the replay matches its recording, 1 when it differs, 2 (after one line
// on stderr naming the file and what is wrong) when the file is refused or cannot be played.
int RunReplay(const ReplayRunOptions& options);

}  // namespace app
