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

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle done) noexcept {
  promise_type& promise = done.promise();
  // A failed nested routine ends the whole started routine: the caller is not resumed.
  if (promise.continuation && promise.entry != nullptr && !promise.entry->failed) {
    promise.entry->leaf = promise.continuation;
    return promise.continuation;
  }
  return std::noop_coroutine();
}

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

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  promise_type& child = handle.promise();
  child.entry = parent.promise().entry;
  child.continuation = parent;
  if (child.entry != nullptr) child.entry->leaf = handle;
  return handle;
}

void WaitSeconds::await_suspend(Routine::Handle waiting) const {
  RoutineEntry* entry = waiting.promise().entry;
  const Time& time = entry->world->GetTime();
  entry->leaf = waiting;
  entry->waitFrame = time.FrameCount();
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
