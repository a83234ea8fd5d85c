#pragma once
// Moving users waiting in other stations' lines to a station built during play, one per pass,
// as long as somebody gains from it. Counters and machines share the procedure; only their
// budgets and the way a user is moved differ.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "simulation/stations/Queue.h"
#include "simulation/tasks/TaskManager.h"

namespace simulation {

// Each pass weighs every waiting user (heads are being served and never move) in its own line
// and in `newQueue`, and moves the one that gains most (the earliest on a tie) with `reassign`.
// Stops when nobody gains, after `budget` passes, or once `isFull` says the new station is.
void MoveUsersToNewQueue(Queue& newQueue, const std::vector<Queue*>& others, int budget,
                         const std::function<bool()>& isFull,
                         const std::function<void(QueueUser&)>& reassign);

// The tasks in the order given, as a list for SetTasks or PrependTasks.
template <class... Tasks>
std::vector<TaskPtr> List(std::unique_ptr<Tasks>... tasks) {
  std::vector<TaskPtr> list;
  (list.push_back(std::move(tasks)), ...);
  return list;
}

// The first half of moving a user to a new station: takes it out of the line that its first
// UseTask names (queueOf gives that line) and drops its list up to and including that task.
// False, with "Could not find a <taskName>!", when its list has none; a second one left behind
// is reported as "Has still a <taskName>!" and the move goes on.
template <class UseTask, class QueueOf>
bool LeaveOldLine(QueueUser& user, TaskManager& runner, const std::string& taskName,
                  QueueOf queueOf) {
  const std::vector<TaskPtr>& list = runner.TaskList();
  size_t index = list.size();
  for (size_t i = 0; i < list.size(); ++i) {
    if (TaskAs<UseTask>(list[i]) != nullptr) {
      index = i;
      break;
    }
  }
  if (index == list.size()) {
    engine::LogError("Could not find a " + taskName + "!");
    return false;
  }
  if (Queue* line = queueOf(*TaskAs<UseTask>(list[index]))) line->Remove(&user);
  for (size_t i = index + 1; i-- > 0;) runner.RemoveTaskAt(i);
  if (runner.FindTask<UseTask>() != nullptr) engine::LogError("Has still a " + taskName + "!");
  return true;
}

}  // namespace simulation
