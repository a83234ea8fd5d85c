#pragma once
// One step of an agent's behaviour, run by the agent's TaskManager while it is the head of
// the list. Tasks are owned by the list (TaskPtr) and compared by address; a task's concrete
// type is found with a dynamic_cast (TaskAs).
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

  // Whether the task is done. A pure query.
  virtual bool Finished() const = 0;
  // One step for this frame; timed work advances by the frame's game delta times speed.
  virtual void Execute(float speed) = 0;
  // Marks the task done; a type may add closing work.
  virtual void Finish() = 0;

 protected:
  // The game delta of the frame, from the world of the list the task is in; 0 outside one.
  float DeltaTime() const { return time != nullptr ? time->DeltaTime() : 0.0f; }

 private:
  friend class TaskManager;
  // Set when a TaskManager takes the task, so tasks need no world of their own.
  const engine::Time* time = nullptr;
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
