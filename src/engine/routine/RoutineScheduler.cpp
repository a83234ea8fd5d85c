/*
 * Drives started routines from a list of heap-allocated entries. Start and ResumeDue both step a
 * routine through Resume, which runs the innermost coroutine and then any callers it hands back.
 * End marks an entry finished and frees its frame, while Sweep erases such entries later, and only
 * when passDepth is zero, so a pass keeps its place in the list while routines start and stop one
 * another.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
  for (auto& entry : entries) End(*entry);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  Routine::Handle top = routine.Release();
  if (!top) {
    LogError("StartRoutine: the routine is empty");
    return {};
  }
  const GameObject& object = owner.GetGameObject();
  if (owner.IsBeingDestroyed() || !object.ActiveInHierarchy()) {
    LogError("StartRoutine: \"" + object.Name() + "\" is " +
             (owner.IsBeingDestroyed() ? "being destroyed" : "inactive") +
             "; the routine was not started");
    // Release took the frame away from the Routine object, so a refused routine has to be
    // destroyed by hand.
    top.destroy();
    return {};
  }
  auto entry = std::make_unique<RoutineEntry>();
  entry->handle = RoutineHandle{nextId++};
  entry->owner = &owner;
  entry->top = top;
  entry->leaf = top;
  entry->world = &world;
  // Must be set before the first step, because the wait awaiters find their entry through the
  // promise.
  top.promise().entry = entry.get();
  RoutineEntry& started = *entry;
  entries.push_back(std::move(entry));
  Resume(started);
  const RoutineHandle handle = started.handle;
  Sweep();
  return handle;
}

bool RoutineScheduler::Stop(const Component& owner, RoutineHandle handle) {
  RoutineEntry* entry = Find(handle);
  if (entry == nullptr || entry->finished) return false;
  if (entry->owner != &owner) {
    LogError("StopRoutine: routine " + std::to_string(handle.id) +
             " belongs to another component; it keeps running");
    return false;
  }
  End(*entry);
  return true;
}

void RoutineScheduler::StopAll(const Component& owner) {
  // Goes by index and reads the size each turn, since End can run destructors that start routines
  // and reallocate the vector.
  for (size_t i = 0; i < entries.size(); ++i) {
    RoutineEntry& entry = *entries[i];
    if (entry.owner == &owner && !entry.finished) End(entry);
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  const RoutineEntry* entry = Find(handle);
  return entry != nullptr && !entry->finished;
}

size_t RoutineScheduler::RunningCount() const {
  return static_cast<size_t>(
      std::count_if(entries.begin(), entries.end(), [](const auto& e) { return !e->finished; }));
}

void RoutineScheduler::ResumeDue() {
  const Time& time = world.GetTime();
  // Held for the whole loop so that a Sweep from a nested Start cannot shift the entries under the
  // index.
  ++passDepth;
  // Routines started during the pass have run their first step already; they wait for the
  // next frame.
  const size_t count = entries.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineEntry& entry = *entries[i];
    if (entry.finished || entry.owner->IsBeingDestroyed()) continue;
    // A wait of 0.5 seconds begun in frame 10 at clock 2.0 is skipped for the rest of frame 10,
    // then resumes in the first later pass whose clock has reached 2.5.
    if (entry.waitFrame >= time.FrameCount()) continue;
    const bool due = entry.wait == RoutineWait::Frame ||
                     (entry.wait == RoutineWait::Seconds && time.Clock() >= entry.resumeAt);
    if (due) Resume(entry);
  }
  --passDepth;
  Sweep();
}

RoutineEntry* RoutineScheduler::Find(RoutineHandle handle) const {
  if (handle.IsNone()) return nullptr;
  for (const auto& entry : entries) {
    if (entry->handle == handle) return entry.get();
  }
  return nullptr;
}

void RoutineScheduler::Resume(RoutineEntry& entry) {
  entry.running = true;
  // Reset before the step; an awaiter reached during it sets the next wait.
  entry.wait = RoutineWait::None;
  ++passDepth;
  entry.leaf.resume();
  // A nested routine that ended hands back its caller; resumed here, not from inside it.
  while (entry.leafReady && !entry.failed) {
    entry.leafReady = false;
    entry.leaf.resume();
  }
  entry.leafReady = false;
  --passDepth;
  entry.running = false;
  // Also picks up a stop requested during the step, which could set only the finished flag while
  // the frame was running.
  if (entry.finished || entry.failed || entry.top.done()) End(entry);
}

void RoutineScheduler::End(RoutineEntry& entry) {
  entry.finished = true;
  // A routine that stops itself keeps its frame until it suspends; Resume ends it then.
  if (entry.running || !entry.top) return;
  Routine::Handle top = entry.top;
  // Cleared before the destroy, so an End reached again from the frame's destructors returns
  // without freeing it twice.
  entry.top = nullptr;
  top.destroy();  // runs the frame's destructors, which may stop or start other routines
}

void RoutineScheduler::Sweep() {
  if (passDepth > 0) return;
  std::erase_if(entries, [](const auto& e) { return e->finished && !e->top; });
}

}  // namespace engine
