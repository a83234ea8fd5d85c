/*
 * Runs an agent's tasks from the front of one list: a frame drops the finished tasks there, then
 * gives the new head a single step. Every edit passes new tasks through Adopt before they can run
 * and lets go of old ones through Release, which parks them while `executing` is set. Null tasks
 * are kept out at every entry, so the sweep and the step can dereference entries unchecked.
 */
#include "simulation/tasks/TaskManager.h"

#include <iterator>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace simulation {

void TaskManager::ProcessTask() {
  const TaskSpareScope scope(spares);
  int swept = 0;
  while (swept < static_cast<int>(taskList.size()) && taskList[swept]->Finished()) {
    ++swept;
    if (swept == kSweepLimit) {
      engine::LogError("Too many finished tasks!");
      break;
    }
  }
  if (swept > 0) {
    // Sweeping never runs inside Execute, so the swept tasks can go at once.
    taskList.erase(taskList.begin(), taskList.begin() + swept);
  }
  // A sweep stopped at the limit can leave a finished task in front; it waits for the next frame's
  // sweep instead of being stepped.
  if (taskList.empty() || taskList.front()->Finished()) return;

  Task* head = taskList.front().get();
  executing = true;
  head->Execute(speed);
  executing = false;
  released.clear();
}

void TaskManager::SetSpeed(float value) {
  if (value == speed) return;
  speed = value;
  ++GetWorld().GetSystem<RunnerSpeedChanges>().count;
}

// A follower of this runner falls back to the normal pace.
void TaskManager::OnDestroy() { ++GetWorld().GetSystem<RunnerSpeedChanges>().count; }

void TaskManager::Adopt(Task& task) { task.time = &GetWorld().GetTime(); }

void TaskManager::Release(TaskPtr task) {
  if (executing) released.push_back(std::move(task));
}

void TaskManager::SetTasks(std::vector<TaskPtr> tasks) {
  // The old list is moved aside first and released last, so the new list is complete before any
  // old task is destroyed.
  std::vector<TaskPtr> old = std::move(taskList);
  taskList.clear();
  for (TaskPtr& task : tasks) {
    if (!task) continue;
    Adopt(*task);
    taskList.push_back(std::move(task));
  }
  for (TaskPtr& task : old) Release(std::move(task));
}

void TaskManager::PrependTask(TaskPtr task) {
  if (!task) return;
  Adopt(*task);
  taskList.insert(taskList.begin(), std::move(task));
}

void TaskManager::PrependTasks(std::vector<TaskPtr> tasks) {
  std::erase(tasks, nullptr);
  for (TaskPtr& task : tasks) Adopt(*task);
  taskList.insert(taskList.begin(), std::make_move_iterator(tasks.begin()),
                  std::make_move_iterator(tasks.end()));
}

void TaskManager::AddTask(TaskPtr task) {
  if (!task) return;
  Adopt(*task);
  taskList.push_back(std::move(task));
}

void TaskManager::AddTasks(std::vector<TaskPtr> tasks) {
  for (TaskPtr& task : tasks) AddTask(std::move(task));
}

void TaskManager::ReplaceCurrentTask(TaskPtr task) {
  if (taskList.empty()) {
    engine::LogError("Has no task to replace!");
    return;
  }
  if (!task) {
    engine::LogError("ReplaceCurrentTask: no task given");
    return;
  }
  Adopt(*task);
  // The old head may be the very task whose step is calling this, so it is taken out whole for
  // Release; plain assignment would destroy it at once.
  TaskPtr old = std::exchange(taskList.front(), std::move(task));
  Release(std::move(old));
}

void TaskManager::RemoveTask(const Task* task) {
  for (auto it = taskList.begin(); it != taskList.end(); ++it) {
    if (it->get() == task) {
      // Ownership leaves the slot before the erase, which then closes the gap without destroying a
      // task.
      TaskPtr old = std::move(*it);
      taskList.erase(it);
      Release(std::move(old));
      return;
    }
  }
}

void TaskManager::RemoveTaskAt(size_t index) {
  if (index >= taskList.size()) {
    engine::LogError("RemoveTaskAt: index " + std::to_string(index) + " is outside a list of " +
                     std::to_string(taskList.size()));
    return;
  }
  TaskPtr old = std::move(taskList[index]);
  taskList.erase(taskList.begin() + static_cast<std::ptrdiff_t>(index));
  Release(std::move(old));
}

}  // namespace simulation
