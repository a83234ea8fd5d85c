/*
 * Edits the agent's task list as its line moves. A user who has arrived holds a wait at the head
 * of the list; when the queue advances, that wait gives way to a new UseQueueTask, while a user
 * still on the way gets a walk to its new spot.
 */
#include "simulation/stations/QueueUser.h"

#include <memory>

#include "engine/core/Log.h"
#include "simulation/stations/Queue.h"
#include "simulation/stations/UseQueueTask.h"
#include "simulation/tasks/MoveTask.h"
#include "simulation/tasks/WaitTask.h"

namespace simulation {

void QueueUser::Wait() {
  if (TaskManager* runner = taskManager.Get()) runner->PrependTask(std::make_unique<WaitTask>());
}

void QueueUser::RemoveWaitTask() {
  TaskManager* runner = taskManager.Get();
  if (runner == nullptr || !runner->HasTasks()) return;
  if (TaskAs<WaitTask>(runner->Head()) == nullptr) engine::LogError("User is not waiting!");
  runner->RemoveTaskAt(0);
}

void QueueUser::UpdateMoveTarget(Queue& queue) {
  TaskManager* runner = taskManager.Get();
  if (runner == nullptr) return;
  Task* head = runner->Head();
  const bool walking = TaskAs<MoveTask>(head) != nullptr;
  if (!walking && TaskAs<UseQueueTask>(head) == nullptr) {
    engine::LogError("User is not walking to a queue!");
  }
  // The index has already changed by now, so this yields the new spot. An unexpected head task was
  // only logged, and the walk still goes in front of it.
  auto walk = std::make_unique<MoveTask>(moveable.Get(), queue.GetPosition(this));
  if (walking) {
    runner->ReplaceCurrentTask(std::move(walk));
  } else {
    runner->PrependTask(std::move(walk));
  }
}

void QueueUser::MoveAndNotifyQueue(Queue& queue) {
  TaskManager* runner = taskManager.Get();
  if (runner == nullptr) return;
  if (TaskAs<WaitTask>(runner->Head()) != nullptr) {
    RemoveWaitTask();
    // The earlier UseQueueTask finished on arrival, so a new one makes the walk and reports again.
    // Its constructor calls Add, which leaves a user already in line at its index.
    runner->PrependTask(std::make_unique<UseQueueTask>(&queue, this));
  } else {
    UpdateMoveTarget(queue);
  }
  int open = 0;
  for (const TaskPtr& task : runner->TaskList()) {
    if (const auto* use = TaskAs<UseQueueTask>(task); use != nullptr && !use->Finished()) ++open;
  }
  if (open > 1) engine::LogInfo("HAS MORE THAN ONE USE QUEUE TASK!!!");
}

}  // namespace simulation
