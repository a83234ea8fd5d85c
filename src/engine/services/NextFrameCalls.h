#pragma once
// Calls to make at the start of the next frame (frame step 2), on the frame thread: how a
// service answers "later" without a thread of its own. A call posted while the queue runs
// waits for the frame after, so a call that posts itself runs once a frame, never in a loop.
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/scene/WorldSystem.h"

namespace engine {

class NextFrameCalls : public WorldSystem {
 public:
  // The call must guard its own captures: it runs whatever happened in between.
  void Post(std::function<void()> call);
  size_t PendingCount() const { return pending.size(); }

  void Input(World& world) override;

 private:
  std::vector<std::function<void()>> pending;
};

}  // namespace engine
