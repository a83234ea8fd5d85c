#pragma once
// A station's line: agents standing on authored spots, the first of them being served. A
// user's index is its spot. The line also prices itself for the director's choice between
// stations: one place in line costs as much as kPlaceCost units of walking.
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "simulation/stations/QueueUser.h"

namespace simulation {

class Queue : public engine::Component {
 public:
  static constexpr int kPlaceCost = 20;

  // Spot 0 is the service spot, then the places behind it. Filled by the station's template.
  std::vector<engine::Ref<engine::GameObject>> waitingPositions;

  // Joins the user at the back; a user already in line stays where it is.
  void Add(QueueUser* user);
  // Takes the user out; those behind are not told and keep their spots until the next Next.
  void Remove(const QueueUser* user);
  // The user has arrived at its spot: everyone but the head waits there.
  void OnPositionReached(QueueUser* user);
  // The world position of the user's spot.
  engine::Vec3 GetPosition(const QueueUser* user) const;
  // Ends the head's turn: it leaves the line and everyone behind moves up a spot.
  void Next();
  // Walking distance to this station plus kPlaceCost per user ahead.
  float CalculateWeight(const QueueUser* user) const;
  // Everyone but the head, in order; a copy the caller may change.
  std::vector<QueueUser*> GetWaitingUsers() const;

  int Length() const { return static_cast<int>(waitingUsers.size()); }
  int MaxLength() const { return static_cast<int>(waitingPositions.size()); }
  // The user at index, or nullptr (out of range, or gone).
  QueueUser* UserAt(size_t index) const;
  // The user's index, or -1 when it is not in line.
  int IndexOf(const QueueUser* user) const;

 private:
  std::vector<engine::Ref<QueueUser>> waitingUsers;
};

}  // namespace simulation
