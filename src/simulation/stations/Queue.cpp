/*
 * Keeps users in order of joining and turns each one's index into a spot to stand on. When the
 * head leaves, the indices shift first and the remaining users are then notified; they call back
 * into GetPosition to learn where to walk. An entry whose user is gone still counts toward the
 * length and holds its index until it is erased.
 */
#include "simulation/stations/Queue.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "simulation/stations/QueueUser.h"

namespace simulation {

void Queue::Add(QueueUser* user) {
  // Exceeding the capacity is only logged: a new user still joins and shares the last spot.
  if (MaxLength() < Length() + 1) engine::LogError("This queue has not enough positions!");
  if (user == nullptr || IndexOf(user) >= 0) return;
  waitingUsers.emplace_back(user);
}

void Queue::Remove(const QueueUser* user) {
  const int index = IndexOf(user);
  if (index >= 0) waitingUsers.erase(waitingUsers.begin() + index);
}

void Queue::OnPositionReached(QueueUser* user) {
  if (waitingUsers.empty() || user == nullptr) return;
  if (UserAt(0) != user) user->Wait();
}

engine::Vec3 Queue::GetPosition(const QueueUser* user) const {
  const int index = IndexOf(user);
  if (index < 0) {
    engine::LogError("Could not find target position for user " +
                     (user != nullptr ? user->GetGameObject().Name() : std::string("(none)")));
    return engine::Vec3(0.0f);
  }
  if (waitingPositions.empty()) return engine::Vec3(0.0f);
  // Past the last spot (only after an Add beyond capacity) the user crowds the last one.
  const size_t spot = std::min(static_cast<size_t>(index), waitingPositions.size() - 1);
  const engine::GameObject* anchor = waitingPositions[spot].Get();
  return anchor != nullptr ? anchor->GetTransform().Position() : engine::Vec3(0.0f);
}

void Queue::Next() {
  if (waitingUsers.empty()) return;
  // The erase must precede the notifications, because users look up their new spot while being
  // told. With A, B, C in line, B already has index 0 when it asks.
  waitingUsers.erase(waitingUsers.begin());
  // Over a copy: a notified user's list may reach back into this line.
  const std::vector<engine::Ref<QueueUser>> users = waitingUsers;
  for (const engine::Ref<QueueUser>& ref : users) {
    if (QueueUser* user = ref.Get(); user != nullptr && !user->IsBeingDestroyed()) {
      user->MoveAndNotifyQueue(*this);
    }
  }
}

float Queue::CalculateWeight(const QueueUser* user) const {
  if (user == nullptr) return 0.0f;
  const int index = IndexOf(user);
  // A user not yet in line counts everyone as ahead, the head included. At distance 7.5 from a
  // line of three the weight is 7.5 + 20 * 3 = 67.5.
  const int ahead = index >= 0 ? index : Length();
  const float distance = glm::distance(GetTransform().Position(), user->GetTransform().Position());
  return distance + static_cast<float>(kPlaceCost * ahead);
}

std::vector<QueueUser*> Queue::GetWaitingUsers() const {
  std::vector<QueueUser*> users;
  for (size_t i = 1; i < waitingUsers.size(); ++i) {
    if (QueueUser* user = waitingUsers[i].Get()) users.push_back(user);
  }
  return users;
}

QueueUser* Queue::UserAt(size_t index) const {
  return index < waitingUsers.size() ? waitingUsers[index].Get() : nullptr;
}

int Queue::IndexOf(const QueueUser* user) const {
  if (user == nullptr) return -1;
  for (size_t i = 0; i < waitingUsers.size(); ++i) {
    // Ids are compared, so the stored refs need not be resolved.
    if (waitingUsers[i].Id() == user->Id()) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace simulation
