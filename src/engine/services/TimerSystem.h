#pragma once
// Runs a World's timers (see Timer.h) in frame step 6, in the order they were started.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"
#include "engine/services/Timer.h"

namespace engine {

class TimerSystem : public WorldSystem {
 public:
  uint64_t Start(Component& owner, float seconds, Timer::Tick onTick, Timer::Done onComplete,
                 TimerClock clock);
  bool Cancel(uint64_t id);
  bool IsRunning(uint64_t id) const;
  float SecondsLeft(uint64_t id) const;
  // Timers not yet swept, ended ones included until the next pass.
  size_t EntryCount() const { return entries.size(); }

  void Animate(World& world) override;

 private:
  struct Entry {
    uint64_t id = 0;
    Ref<Component> owner;
    TimerClock clock = TimerClock::Game;
    double start = 0.0;
    double duration = 0.0;
    uint64_t startFrame = 0;
    float secondsLeft = 0.0f;
    bool ended = false;
    Timer::Tick onTick;
    Timer::Done onComplete;
  };

  Entry* Find(uint64_t id) const;
  // Runs one callback; an exception ends the timer with an error line.
  template <class Fn>
  void Call(Entry& entry, Fn&& fn);

  // Boxed so a callback that starts a timer cannot move the entry that is running it; ids
  // only grow, so the list stays sorted by id.
  std::vector<std::unique_ptr<Entry>> entries;
  uint64_t nextId = 1;
};

}  // namespace engine
