#pragma once
// What a truck level keeps between runs: whether its start coins were given, and the
// segments bought, in purchase order. The game's extras store keeps one record per level
// index and writes through; without one (tools, tests) a record in memory stands in.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"

namespace truck {

struct TruckRecord {
  // A purchase: a segment at the front, or the offer with that index.
  static constexpr int32_t kFront = -1;

  bool startCoinsGiven = false;
  std::vector<int32_t> purchases;

  friend bool operator==(const TruckRecord&, const TruckRecord&) = default;
};

class TruckProgress {
 public:
  // The current level's record.
  virtual TruckRecord GetTruck() const = 0;
  virtual void SetTruck(const TruckRecord& record) = 0;

 protected:
  ~TruckProgress() = default;
};

// Where the truck finds the store; held by Ref, so a store that has gone reads as absent.
class TruckLinks : public engine::WorldSystem {
 public:
  template <class T>
  void SetStore(T* store) {
    this->store = store;
  }
  TruckProgress& Store() {
    engine::Component* component = store.Get();
    if (component != nullptr && !component->IsBeingDestroyed()) {
      if (auto* live = dynamic_cast<TruckProgress*>(component)) return *live;
    }
    return memory;
  }

 private:
  class MemoryTruckProgress final : public TruckProgress {
   public:
    TruckRecord GetTruck() const override { return record; }
    void SetTruck(const TruckRecord& value) override { record = value; }
    TruckRecord record;
  };

  engine::Ref<engine::Component> store;
  MemoryTruckProgress memory;
};

}  // namespace truck
