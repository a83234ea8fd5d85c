/*
 * Forwards a small handle, a World pointer and an id, to that World's TimerSystem, which holds the
 * countdown itself. Copies of a handle therefore control the same timer.
 */
#include "engine/services/Timer.h"

#include <utility>

#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/services/TimerSystem.h"

namespace engine {

Timer Timer::Start(Component& owner, float seconds, Tick onTick, Done onComplete,
                   TimerClock clock) {
  World& world = owner.GetWorld();
  const uint64_t id = world.GetSystem<TimerSystem>().Start(owner, seconds, std::move(onTick),
                                                           std::move(onComplete), clock);
  // Id 0 is the system's refusal. The empty Timer has a null world, which the methods below test
  // before they reach for the system.
  return id == 0 ? Timer() : Timer(&world, id);
}

bool Timer::Cancel() { return world != nullptr && world->GetSystem<TimerSystem>().Cancel(id); }

bool Timer::IsRunning() const {
  return world != nullptr && world->GetSystem<TimerSystem>().IsRunning(id);
}

float Timer::SecondsLeft() const {
  return world != nullptr ? world->GetSystem<TimerSystem>().SecondsLeft(id) : 0.0f;
}

}  // namespace engine
