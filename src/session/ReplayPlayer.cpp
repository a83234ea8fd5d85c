/*
 * Feeds a recorded session back into a world and notes where the run departs from the recording.
 * For each step the caller runs BeforeStep, then the world's step, then AfterStep. BeforeStep
 * applies the inputs due, and AfterStep compares purchases and state hashes and moves the shared
 * index on. The verdict keeps the first difference of each sort, and the replay runs on after one.
 */
#include "session/ReplayPlayer.h"

#include <algorithm>

#include "engine/camera/Display.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldHash.h"

namespace app {

using Kind = ReplayEntry::Kind;

ReplayPlayer::ReplayPlayer(engine::World& world, const Replay& replay)
    : world(world), replay(replay) {
  for (const ReplayEntry& entry : replay.entries) {
    if (entry.kind == Kind::Purchase) recordedPurchases.push_back(entry);
  }
  verdict.recordedHash = replay.EndHash();
  verdict.purchasesRecorded = recordedPurchases.size();
}

bool ReplayPlayer::Done() const { return world.GetTime().FrameCount() >= replay.EndFrame(); }

// The step about to run is one past the frames counted so far. The index next is only read here;
// AfterStep advances it, since the same frame's checks are still to come.
void ReplayPlayer::BeforeStep() {
  const uint64_t frame = world.GetTime().FrameCount() + 1;
  auto& input = world.GetSystem<engine::InputSystem>();
  auto& display = world.GetSystem<engine::Display>();
  // Entries of a frame come in the order they were met: what arrived before the step first.
  for (size_t i = next; i < replay.entries.size() && replay.entries[i].frame <= frame; ++i) {
    const ReplayEntry& entry = replay.entries[i];
    if (entry.frame != frame) continue;
    if (entry.kind == Kind::Display) {
      if (display.Size() != entry.size) display.SetSize(entry.size);
      if (display.DpiScale() != entry.dpiScale) display.SetDpiScale(entry.dpiScale);
    } else if (entry.kind == Kind::Input) {
      input.Queue(entry.input);
    } else if (entry.kind == Kind::Suspend && suspend) {
      suspend(entry.value != 0);
    }
  }
}

void ReplayPlayer::AfterStep() {
  const uint64_t frame = world.GetTime().FrameCount();
  for (ReplayEntry& bought : purchases.AfterStep(world)) {
    const size_t index = replayedPurchases.size();
    // Purchases are matched by position, and equality includes the frame, so the right purchase a
    // step late still differs. The earlier frame is reported: recorded at 100 but made at 120
    // gives 100.
    if (!verdict.firstDifferentPurchase &&
        (index >= recordedPurchases.size() || recordedPurchases[index] != bought)) {
      verdict.firstDifferentPurchase =
          index < recordedPurchases.size() ? std::min(frame, recordedPurchases[index].frame) : frame;
    }
    replayedPurchases.push_back(std::move(bought));
  }
  verdict.purchasesReplayed = replayedPurchases.size();
  verdict.frames = frame;
  for (; next < replay.entries.size() && replay.entries[next].frame <= frame; ++next) {
    const ReplayEntry& entry = replay.entries[next];
    if (entry.kind != Kind::Checkpoint && entry.kind != Kind::End) continue;
    const uint64_t hash = engine::HashWorld(world);
    ++verdict.checkpoints;
    if (entry.kind == Kind::End) verdict.replayedHash = hash;
    if (hash != entry.hash && !verdict.firstDifferentCheckpoint) {
      verdict.firstDifferentCheckpoint = entry.frame;
    }
  }
  // A recorded purchase the replay never made differs where it was due.
  if (Done() && !verdict.firstDifferentPurchase &&
      replayedPurchases.size() < recordedPurchases.size()) {
    verdict.firstDifferentPurchase = recordedPurchases[replayedPurchases.size()].frame;
  }
}

ReplayVerdict ReplayPlayer::Verdict() const { return verdict; }

}  // namespace app
