/*
 * Keeps countdowns as entries in start order and advances them once per Animate pass. Start
 * appends an entry and hands back its id. Cancel, a throwing callback or a lost owner only marks
 * an entry ended; the erase at the end of the pass removes it. Callbacks run inside the pass and
 * may start or cancel timers, so nothing is taken out of the list while it is being walked.
 */
#include "engine/services/TimerSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

bool Alive(const Ref<Component>& owner) {
  const Component* component = owner.Get();
  return component != nullptr && !component->IsBeingDestroyed();
}

double ClockOf(const World& world, TimerClock clock) {
  return clock == TimerClock::Game ? world.GetTime().Clock() : world.GetTime().RealClock();
}

}  // namespace

uint64_t TimerSystem::Start(Component& owner, float seconds, Timer::Tick onTick,
                            Timer::Done onComplete, TimerClock clock) {
  if (owner.IsBeingDestroyed()) {
    LogError("Timer::Start: the owner is being destroyed; no timer started");
    return 0;
  }
  // The negated comparison also catches NaN, which compares false with everything; isfinite then
  // catches infinity.
  if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
    LogError("Timer::Start: the time must be a finite number of seconds of 0 or more, got " +
             std::to_string(seconds) + "; using 0");
    seconds = 0.0f;
  }
  const World& world = owner.GetWorld();
  auto entry = std::make_unique<Entry>();
  entry->id = nextId++;
  entry->owner = Ref<Component>(owner);
  entry->clock = clock;
  entry->start = ClockOf(world, clock);
  entry->duration = seconds;
  entry->startFrame = world.GetTime().FrameCount();
  entry->secondsLeft = seconds;
  entry->onTick = std::move(onTick);
  entry->onComplete = std::move(onComplete);
  entries.push_back(std::move(entry));
  return entries.back()->id;
}

TimerSystem::Entry* TimerSystem::Find(uint64_t id) const {
  if (id == 0) return nullptr;
  // Stops at the first entry whose id is not below the wanted one, so a swept id needs the
  // equality check after it: with ids 3, 5 and 8, looking for 4 stops at 5 and gives null.
  const auto found = std::lower_bound(
      entries.begin(), entries.end(), id,
      [](const std::unique_ptr<Entry>& entry, uint64_t wanted) { return entry->id < wanted; });
  return found != entries.end() && (*found)->id == id ? found->get() : nullptr;
}

bool TimerSystem::Cancel(uint64_t id) {
  Entry* entry = Find(id);
  if (entry == nullptr || entry->ended) return false;
  // Marked only: the callbacks may be running right now; the pass sweeps them.
  entry->ended = true;
  entry->secondsLeft = 0.0f;
  return true;
}

bool TimerSystem::IsRunning(uint64_t id) const {
  const Entry* entry = Find(id);
  // A timer whose owner is gone counts as stopped even before a pass has marked it.
  return entry != nullptr && !entry->ended && Alive(entry->owner);
}

float TimerSystem::SecondsLeft(uint64_t id) const {
  return IsRunning(id) ? Find(id)->secondsLeft : 0.0f;
}

template <class Fn>
void TimerSystem::Call(Entry& entry, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& error) {
    LogError(std::string("a timer callback threw: ") + error.what() + "; timer ended");
    entry.ended = true;
  } catch (...) {
    LogError("a timer callback threw; timer ended");
    entry.ended = true;
  }
}

void TimerSystem::Animate(World& world) {
  const uint64_t frame = world.GetTime().FrameCount();
  // Timers started during the pass are past its end; they wait for the next frame anyway.
  const size_t count = entries.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = *entries[i];
    if (entry.ended || entry.startFrame >= frame) continue;
    if (!Alive(entry.owner)) {
      entry.ended = true;
      continue;
    }
    const double elapsed = ClockOf(world, entry.clock) - entry.start;
    // Elapsed time is taken from the start each frame, so rounding does not add up over frames.
    // With start 10 and duration 3, a clock of 12.5 ticks with 0.5, and 13.2 is due and ticks with
    // 0.
    const bool due = elapsed >= entry.duration;
    entry.secondsLeft = due ? 0.0f : static_cast<float>(entry.duration - elapsed);
    if (entry.onTick) Call(entry, [&] { entry.onTick(entry.secondsLeft); });
    // The tick may have cancelled this timer or thrown; both set ended, and no completion may
    // follow.
    if (!due || entry.ended) continue;
    // Set before the completion runs, so inside it the timer already reads as not running.
    entry.ended = true;
    // The tick may have destroyed the owner.
    if (entry.onComplete && Alive(entry.owner)) Call(entry, [&] { entry.onComplete(); });
  }
  // Erasing destroys the callbacks, so it waits until the loop is done with them. The order of the
  // remaining entries is kept, which Find's search needs.
  std::erase_if(entries, [](const std::unique_ptr<Entry>& entry) { return entry->ended; });
}

}  // namespace engine
