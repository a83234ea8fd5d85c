#pragma once
// The agent's side of a line: standing still in it, and walking up when it moves.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "simulation/tasks/Moveable.h"
#include "simulation/tasks/TaskManager.h"

namespace simulation {

class Queue;

class QueueUser : public engine::Component {
 public:
  engine::Ref<TaskManager> taskManager;
  engine::Ref<Moveable> moveable;

  // Stands still (an untimed wait in front of the current task) until the line moves.
  void Wait();
  // Drops the head task, which should be the wait.
  void RemoveWaitTask();
  // Re-aims a walk toward the user's current spot in the line.
  void UpdateMoveTarget(Queue& queue);
  // The user's spot in the line has changed: a waiting user walks up, a walking one re-aims.
  void MoveAndNotifyQueue(Queue& queue);
};

}  // namespace simulation
