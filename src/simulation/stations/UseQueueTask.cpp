/*
 * Runs in two steps around a walk. The first puts a MoveTask in front and leaves this task
 * unfinished, so that it runs again after the walk; the second reports the arrival.
 */
#include "simulation/stations/UseQueueTask.h"

#include <memory>

#include "engine/core/Log.h"
#include "simulation/tasks/MoveTask.h"

namespace simulation {

UseQueueTask::UseQueueTask(Queue* queue, QueueUser* user) : queue(queue), user(user) {
  if (queue != nullptr) queue->Add(user);
}

void UseQueueTask::Execute(float /*speed*/) {
  Queue* line = queue.Get();
  QueueUser* agent = user.Get();
  if (line == nullptr || agent == nullptr || line->IsBeingDestroyed()) {
    // The station went with its level: nothing to walk to or report.
    engine::LogError("UseQueueTask: its queue or user is gone");
    Finish();
    return;
  }
  if (!hasInitialized) {
    hasInitialized = true;
    if (TaskManager* runner = agent->taskManager.Get()) {
      runner->PrependTask(
          std::make_unique<MoveTask>(agent->moveable.Get(), line->GetPosition(agent)));
    }
    return;
  }
  // Finished before the report, since the queue may answer by putting a wait at the head of the
  // agent's list.
  Finish();
  line->OnPositionReached(agent);
}

}  // namespace simulation
