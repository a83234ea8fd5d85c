#pragma once
// Moving users waiting in other stations' lines to a station built during play, one per pass,
// as long as somebody gains from it. Counters and machines share the procedure; only their
// budgets and the way a user is moved differ.
#include <functional>
#include <vector>

#include "simulation/stations/Queue.h"

namespace simulation {

// Each pass weighs every waiting user (heads are being served and never move) in its own line
// and in `newQueue`, and moves the one that gains most (the earliest on a tie) with `reassign`.
// Stops when nobody gains, after `budget` passes, or once `isFull` says the new station is.
void MoveUsersToNewQueue(Queue& newQueue, const std::vector<Queue*>& others, int budget,
                         const std::function<bool()>& isFull,
                         const std::function<void(QueueUser&)>& reassign);

}  // namespace simulation
