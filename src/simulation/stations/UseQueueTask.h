#pragma once
// Walks an agent into a line: creating the task puts the agent in the line; the first step
// sends it to its spot, the next (after the walk) reports the arrival to the queue.
#include "engine/scene/Ref.h"
#include "simulation/stations/Queue.h"
#include "simulation/stations/QueueUser.h"
#include "simulation/tasks/Task.h"

namespace simulation {

class UseQueueTask : public Task {
 public:
  UseQueueTask(Queue* queue, QueueUser* user);

  void Execute(float speed) override;

  bool HasInitialized() const { return hasInitialized; }
  Queue* GetQueue() const { return queue.Get(); }

 private:
  bool hasInitialized = false;
  engine::Ref<Queue> queue;
  engine::Ref<QueueUser> user;
};

}  // namespace simulation
