#pragma once
// Plays a replay's entries into a world, at the point of each step where they reached it when
// it was recorded (screen size and input just before the step, for its Input phase), and
// checks what the steps do against the recording: the purchases and the state hashes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "session/PurchaseWatch.h"
#include "session/ReplayFile.h"

namespace engine {
class World;
}

namespace app {

struct ReplayVerdict {
  uint64_t frames = 0;  // steps replayed
  uint64_t recordedHash = 0;
  uint64_t replayedHash = 0;
  size_t checkpoints = 0;  // compared, the end included
  std::optional<uint64_t> firstDifferentCheckpoint;
  size_t purchasesRecorded = 0;
  size_t purchasesReplayed = 0;
  std::optional<uint64_t> firstDifferentPurchase;
  bool Matches() const { return !firstDifferentCheckpoint && !firstDifferentPurchase; }
};

class ReplayPlayer {
 public:
  // Both must outlive the player.
  ReplayPlayer(engine::World& world, const Replay& replay);

  // What a recorded "suspend" does: the session left (true) or back.
  std::function<void(bool)> suspend;

  void BeforeStep();
  void AfterStep();
  // Every recorded step has been replayed.
  bool Done() const;

  // The comparison so far; after the last step, with the end line's hash.
  ReplayVerdict Verdict() const;

 private:
  engine::World& world;
  const Replay& replay;
  size_t next = 0;  // the first entry not yet applied or checked
  std::vector<ReplayEntry> recordedPurchases;
  std::vector<ReplayEntry> replayedPurchases;
  PurchaseWatch purchases;
  ReplayVerdict verdict;
};

}  // namespace app
