#pragma once
// A countdown owned by a component: it ticks once a frame with the time left and calls its
// completion once the time is up.
//
//   countdown = Timer::Start(*this, 3.0f,
//                            [this](float left) { label->SetText(Seconds(left)); },
//                            [this] { ShowNextStep(); });
//   countdown.Cancel();  // no callback runs after this; an empty or ended timer does nothing
//
// Timing: the first tick is in the frame after Start. Each frame (frame step 6) it ticks with
// the time left, then, in the first frame whose clock has reached start + seconds, ticks with
// 0 and completes, so a countdown always shows its 0. Game time stands still at time scale 0;
// real time does not. The timer ends quietly, calling nothing, once its owner is destroyed or
// being destroyed; it keeps running while the owner is inactive. A Timer must not outlive
// its World.
#include <cstdint>
#include <functional>

namespace engine {

class Component;
class World;

enum class TimerClock { Game, Real };

class Timer {
 public:
  using Tick = std::function<void(float secondsLeft)>;
  using Done = std::function<void()>;

  // An empty timer: not running; Cancel does nothing.
  Timer() = default;

  // Starts a timer of `seconds` (a negative or non-finite time is an error and counts as 0,
  // which completes next frame). Either callback may be empty. Refused, with an error line and
  // an empty timer, when the owner is being destroyed.
  static Timer Start(Component& owner, float seconds, Tick onTick, Done onComplete,
                     TimerClock clock = TimerClock::Game);

  // Stops it; true if it was running. No callback of it runs afterwards, even from inside its
  // own tick.
  bool Cancel();
  bool IsRunning() const;
  // Seconds left as of its last tick: the whole time before the first, 0 once ended.
  float SecondsLeft() const;
  bool IsEmpty() const { return id == 0; }

 private:
  Timer(World* world, uint64_t id) : world(world), id(id) {}

  World* world = nullptr;
  uint64_t id = 0;
};

}  // namespace engine
