/*
 * Moves waiting users to a new queue one at a time, where a lower weight there than in their
 * present line counts as a gain. Weights are computed afresh on each pass, because a move can
 * change them.
 */
#include "simulation/director/Reassignment.h"

namespace simulation {

namespace {

struct Weights {
  QueueUser* user;
  float current;
  float candidate;
};

// The table of one pass, in the order users were met; a user met twice keeps its first place.
std::vector<Weights> WeighWaitingUsers(Queue& newQueue, const std::vector<Queue*>& others) {
  std::vector<Weights> table;
  for (Queue* line : others) {
    for (QueueUser* user : line->GetWaitingUsers()) {
      const Weights entry{user, line->CalculateWeight(user), newQueue.CalculateWeight(user)};
      bool known = false;
      for (Weights& existing : table) {
        if (existing.user == user) {
          // The later line's weights replace the earlier ones, while the entry's position stays.
          existing = entry;
          known = true;
        }
      }
      if (!known) table.push_back(entry);
    }
  }
  return table;
}

}  // namespace

void MoveUsersToNewQueue(Queue& newQueue, const std::vector<Queue*>& others, int budget,
                         const std::function<bool()>& isFull,
                         const std::function<void(QueueUser&)>& reassign) {
  while (true) {
    const std::vector<Weights> table = WeighWaitingUsers(newQueue, others);
    bool again = false;
    // A lone waiting user moves if it gains, and the loop then ends.
    if (table.size() == 1) {
      if (table[0].candidate < table[0].current) reassign(*table[0].user);
    } else if (table.size() > 1) {
      const Weights* best = nullptr;
      float bestGain = 0.0f;
      for (const Weights& entry : table) {
        if (entry.candidate >= entry.current) continue;
        const float gain = entry.current - entry.candidate;
        // The largest gain wins and a tie goes to the user met first: 5 to 3 gains 2, so 4 to 1
        // with a gain of 3 is chosen.
        if (gain > bestGain) {
          bestGain = gain;
          best = &entry;
        }
      }
      if (best != nullptr) {
        reassign(*best->user);
        again = true;
      }
    }
    // The budget is tested after the pass, so one pass runs whatever its value.
    if (--budget < 1 || !again || isFull()) return;
  }
}

}  // namespace simulation
