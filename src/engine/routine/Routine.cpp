/*
 * Provides the awaits through which a routine suspends and the scheduler learns how to go on. Each
 * records its outcome in the RoutineEntry shared by a whole nest of routines: the leaf to resume
 * and the wait it is in. An ending nested routine only names its caller as the next leaf, and
 * whoever resumed it does the resuming.
 */
#include "engine/routine/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/World.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle) handle.destroy();
    handle = other.handle;
    other.handle = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle) handle.destroy();
}

void Routine::FinalAwaiter::await_suspend(Handle done) noexcept {
  promise_type& promise = done.promise();
  // A failed nested routine ends the whole started routine: the caller is not resumed.
  if (promise.continuation && promise.entry != nullptr && !promise.entry->failed) {
    promise.entry->leaf = promise.continuation;
    promise.entry->leafReady = true;
  }
}

// Rethrows the current exception to reach its message; one not derived from std::exception keeps
// the default text. The failed flag keeps the callers suspended, and the scheduler then ends the
// entry.
void Routine::promise_type::unhandled_exception() {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  LogError("Routine ended by an exception: " + what);
  if (entry != nullptr) entry->failed = true;
}

bool Routine::await_suspend(Handle parent) noexcept {
  promise_type& child = handle.promise();
  RoutineEntry* entry = parent.promise().entry;
  child.entry = entry;
  child.continuation = parent;
  if (entry == nullptr) return true;
  entry->leaf = handle;
  handle.resume();
  // Ended without a wait: the caller goes on at once instead of through the scheduler.
  if (entry->leafReady && entry->leaf == parent) {
    // Cleared because returning false continues the caller now; left set, the scheduler's loop
    // would resume it again.
    entry->leafReady = false;
    return false;
  }
  return true;
}

void WaitSeconds::await_suspend(Routine::Handle waiting) const {
  RoutineEntry* entry = waiting.promise().entry;
  const Time& time = entry->world->GetTime();
  entry->leaf = waiting;
  entry->waitFrame = time.FrameCount();
  // NaN fails this test too and so waits one frame.
  if (seconds >= 0.0f) {
    entry->wait = RoutineWait::Seconds;
    entry->resumeAt = time.Clock() + static_cast<double>(seconds);
  } else {
    LogError("WaitSeconds: a wait must be 0 seconds or more, got " + std::to_string(seconds) +
             "; waiting one frame instead");
    entry->wait = RoutineWait::Frame;
  }
}

void NextFrame::await_suspend(Routine::Handle waiting) const {
  RoutineEntry* entry = waiting.promise().entry;
  entry->leaf = waiting;
  entry->waitFrame = entry->world->GetTime().FrameCount();
  entry->wait = RoutineWait::Frame;
}

}  // namespace engine
