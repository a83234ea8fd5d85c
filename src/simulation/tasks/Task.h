#pragma once
// One step of an agent's behaviour, run by the agent's TaskManager while it is the head of
// the list. Tasks are owned by the list (TaskPtr) and compared by address; a task's concrete
// type is found with a dynamic_cast (TaskAs).
//
// The done flag lives in the base, so the runner's sweep reads it without a call and a frame
// costs one virtual call (Execute). Tasks come from a per-thread pool of size classes: an
// agent's list is rebuilt every lap, and recycled blocks are warm in the cache.
#include <cstddef>
#include <memory>

#include "engine/core/Time.h"

namespace simulation {

class TaskManager;

class Task {
 public:
  Task() = default;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  virtual ~Task() = default;

  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size);

  // Whether the task is done. A pure query.
  bool Finished() const { return finished; }
  // One step for this frame; timed work advances by the frame's game delta times speed.
  virtual void Execute(float speed) = 0;
  // Marks the task done; a type that adds closing work calls this too.
  virtual void Finish() { finished = true; }

 protected:
  // Done without Finish's closing work (a timed wait that ran out).
  void MarkFinished() { finished = true; }
  // The game delta of the frame, from the world of the list the task is in; 0 outside one.
  float DeltaTime() const { return time != nullptr ? time->DeltaTime() : 0.0f; }

 private:
  friend class TaskManager;
  // Set when a TaskManager takes the task, so tasks need no world of their own.
  const engine::Time* time = nullptr;
  bool finished = false;
};

using TaskPtr = std::unique_ptr<Task>;

// The task as type T, or nullptr when it is something else (or null).
template <class T>
T* TaskAs(Task* task) {
  return dynamic_cast<T*>(task);
}
template <class T>
T* TaskAs(const TaskPtr& task) {
  return dynamic_cast<T*>(task.get());
}

}  // namespace simulation
