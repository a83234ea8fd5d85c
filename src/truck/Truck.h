#pragma once
// A food truck made of segments along x. Each bought segment brings the director a counter
// slot and a machine slot, so its normal growth fills the new space. A truck level also starts
// with a crowd, gathers the buyers left waiting after a few seconds, and sets the coins to a
// starting amount.
//
// Segment i stands at x = i * truckPartWidth; its counter slot at (x, counterSlotHeight, -3)
// (the street side), its machine slot at (x, 1, 3), a developer-added chef at (x, 1, 0).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "simulation/director/Coordinator.h"
#include "truck/BuyTruckPart.h"

namespace truck {

class Truck : public engine::Component {
 public:
  static constexpr float kGatherSeconds = 5.0f;
  static constexpr float kSlotDepth = 3.0f;
  static constexpr float kFloorHeight = 1.0f;

  // Authored by the level.
  engine::Prefab newTruckPart;
  float truckPartWidth = 2.0f;
  engine::Ref<engine::GameObject> startTruckPart;
  engine::Ref<engine::GameObject> truckFront;
  engine::Ref<engine::GameObject> truckBuyPart;
  float popUpDuration = 0.5f;
  engine::Ref<engine::GameObject> cameraFollowTarget;
  float cameraFollowTargetMoveDelay = 0.2f;  // carried, never read
  int pedestrianCount = 50;
  int32_t startCoinCount = 200;
  int32_t upgradeTruckCost = 300;
  int addCustomersCount = 20;
  engine::Vec3 waitingCustomerStartPosition{0.0f};
  engine::Ref<simulation::Coordinator> coordinator;
  // Where counter slots stand in y: the counters' own root height (their lines start there).
  float counterSlotHeight = kFloorHeight;
  // The level's markers in authored order: scripts and tools name them by index.
  std::vector<engine::Ref<truck::BuyTruckPart>> markers;

  // The creation step: the first segment's slots, before the director's set-up.
  void Awake() override;
  // The opening crowd, and the gathering of those left waiting.
  void Start() override;
  // The space key adds a buyer.
  void Update() override;
  void OnDestroy() override;

  // Buys the next segment at the front.
  void BuyTruckPart();
  // Buys the segment a marker offers, where the marker stands.
  void BuyTruckPart2(truck::BuyTruckPart& marker);
  // Developer command "Update Money", and the start's last step.
  void UpdateMoney();
  // Developer command "Add Chef": one on the next segment.
  void AddChef();
  // Developer command "Add Customer": addCustomersCount buyers.
  void AddCustomer();

  const std::vector<engine::Ref<engine::GameObject>>& TruckParts() const { return truckParts; }

 private:
  engine::Routine TeleportWaitingCustomers();
  engine::GameObject& AddSegment(const engine::Prefab& prefab, engine::Vec3 position);
  // An anchor for the director's lists, under the truck.
  engine::GameObject& AddSlot(const char* name, engine::Vec3 position);
  void PayForSegment();

  std::vector<engine::Ref<engine::GameObject>> truckParts;
  int chefCount = 1;
};

}  // namespace truck
