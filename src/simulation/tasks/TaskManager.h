#pragma once
// The per-agent task runner: an ordered list of tasks of which only the head runs, one step
// per frame scaled by `speed`.
//
// The list is edited re-entrantly: the running task, a station or the director may replace,
// prepend to or cut the list during the head's Execute. The runner holds no index across
// Execute, and a task dropped while it is executing is parked and freed only after its step
// returns, so a step that replaces its own list never runs on a freed object.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/WorldSystem.h"
#include "simulation/tasks/Task.h"
#include "simulation/tasks/TaskPool.h"

namespace simulation {

// Counts the changes of any runner's speed in a world (and runners going away), so whoever
// follows a runner's speed can tell, without looking the runner up, that nothing changed.
struct RunnerSpeedChanges : engine::WorldSystem {
  uint64_t count = 0;
};

class TaskManager : public engine::Component {
 public:
  // At most this many finished tasks are swept from the front in one frame.
  static constexpr int kSweepLimit = 20;

  // The per-frame step: sweep finished heads, then one Execute of the head.
  void ProcessTask();

  // Clears the list and takes the given tasks in their order.
  void SetTasks(std::vector<TaskPtr> tasks);
  // Puts the task in front of the head.
  void PrependTask(TaskPtr task);
  // Puts the tasks in front of the head, keeping their order.
  void PrependTasks(std::vector<TaskPtr> tasks);
  void AddTask(TaskPtr task);
  void AddTasks(std::vector<TaskPtr> tasks);
  // Overwrites the head; on an empty list logs an error and changes nothing.
  void ReplaceCurrentTask(TaskPtr task);
  // Removes the first occurrence of this very task; absent does nothing.
  void RemoveTask(const Task* task);
  // Removes the task at index; out of range logs an error and does nothing.
  void RemoveTaskAt(size_t index);
  void SetSpeed(float value);

  float Speed() const { return speed; }
  bool HasTasks() const { return !taskList.empty(); }
  // The list, head first. Edit it only through the calls above.
  const std::vector<TaskPtr>& TaskList() const { return taskList; }
  // The head task, or nullptr on an empty list.
  Task* Head() const { return taskList.empty() ? nullptr : taskList.front().get(); }
  // The first task of type T in the list, or nullptr.
  template <class T>
  T* FindTask() const {
    for (const TaskPtr& task : taskList) {
      if (T* match = TaskAs<T>(task)) return match;
    }
    return nullptr;
  }

  void Update() override { ProcessTask(); }
  void OnDestroy() override;

 private:
  void Adopt(Task& task);
  // Frees a task the list has let go of, or parks it while a step is running.
  void Release(TaskPtr task);

  // The per-frame fields first, so they share the object's first cache line.
  std::vector<TaskPtr> taskList;
  float speed = 1.0f;
  bool executing = false;
  std::vector<TaskPtr> released;  // dropped during Execute, freed after it
  TaskSpares spares;  // blocks this runner's steps keep for the tasks they make next
};

}  // namespace simulation
