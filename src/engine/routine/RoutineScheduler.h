#pragma once
// Runs a World's started routines: the first step inside StartRoutine, later steps in the
// frame's routine pass once their wait is over. A routine ends when its body returns, when it
// is stopped, when its component's object is deactivated and when its component is destroyed;
// its frame is freed then (or, if it is running at that moment, as soon as it suspends).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Component;
class World;

enum class RoutineWait { None, Frame, Seconds };

struct RoutineEntry {
  RoutineHandle handle;
  Component* owner = nullptr;
  Routine::Handle top;
  std::coroutine_handle<> leaf;  // the innermost routine, which holds the current wait
  RoutineWait wait = RoutineWait::None;
  double resumeAt = 0.0;   // game clock
  uint64_t waitFrame = 0;  // frame in which the wait began
  bool running = false;
  bool leafReady = false;  // the leaf's nested routine ended: resume the leaf next
  bool finished = false;  // body returned, failed, or was stopped
  bool failed = false;    // an exception escaped the body
  World* world = nullptr;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(World& world) : world(world) {}
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  RoutineHandle Start(Component& owner, Routine routine);
  // True if it stopped a running routine of owner's; an ended or empty handle does nothing.
  bool Stop(const Component& owner, RoutineHandle handle);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineHandle handle) const;
  size_t RunningCount() const;

  // The frame's routine pass.
  void ResumeDue();

 private:
  RoutineEntry* Find(RoutineHandle handle) const;
  void Resume(RoutineEntry& entry);
  void End(RoutineEntry& entry);
  void Sweep();

  World& world;
  std::vector<std::unique_ptr<RoutineEntry>> entries;
  uint64_t nextId = 1;
  int passDepth = 0;
};

}  // namespace engine
