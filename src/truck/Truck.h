#pragma once
// A food truck made of segments along x. Each bought segment brings the director a counter
// slot and a machine slot, so its normal growth fills the new space. A truck level also starts
// with a crowd, gathers the buyers left waiting in tidy rows after a few seconds, and gives
// its start coins the first time the level is entered.
//
// The first segment stands at x = 0; each front purchase adds one a segment further to the
// front (+x), each offer the segment it shows where it stands (the rear), so the truck stays
// one piece in any order. A segment at x has its counter slot at (x, counterSlotHeight, -3)
// (the street side), its machine slot at (x, 1, 3). The segments bought are saved
// (TruckProgress) and rebuilt at every start; a segment costs coins the player has.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "simulation/director/Coordinator.h"
#include "truck/BuyTruckPart.h"
#include "truck/TruckProgress.h"
#include "view/CameraFitter.h"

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
  // The longest truck in segments: full, no sign offers more.
  int maxSegments = 8;
  engine::Vec3 waitingCustomerStartPosition{0.0f};
  engine::Ref<simulation::Coordinator> coordinator;
  // Where counter slots stand in y: the counters' own root height (their lines start there).
  float counterSlotHeight = kFloorHeight;
  // The level's markers in authored order: scripts and tools name them by index.
  std::vector<engine::Ref<truck::BuyTruckPart>> markers;

  // A buy control's two looks (affordable, and greyed when the coins fall short) and where
  // its price label goes, in the control's space.
  struct Sign {
    engine::Ref<engine::GameObject> control;
    engine::Ref<engine::GameObject> open;
    engine::Ref<engine::GameObject> locked;
    std::optional<engine::Vec3> priceAt;
  };
  Sign frontSign;
  std::vector<Sign> offerSigns;  // one per marker
  // The level camera's fit: widened (zoomed out) as the truck grows past it.
  engine::Ref<view::CameraFitter> cameraFitter;
  // The crowd's waiting area: rows of spots from waitingCustomerStartPosition towards the
  // street; a buyer left without a counter walks to a spot of its own and asks from there.
  int waitingPerRow = 6;
  float waitingSpacing = 0.8f;
  // The opening crowd walks in one by one, this far apart in seconds, rather than as a clump.
  float crowdSpawnInterval = 0.3f;
  // Room kept round the truck in view, in world units on each side.
  float cameraMargin = 1.0f;
  // On a wide screen the upgrade buttons take a right-hand column: the truck is framed in the
  // share of the width left of it.
  float wideViewShare = 0.62f;

  // The creation step: the first segment's slots, before the director's set-up.
  void Awake() override;
  // The opening crowd, and the gathering of those left waiting.
  void Start() override;
  // The space key adds a buyer.
  void Update() override;
  void OnDestroy() override;

  // Buys the next segment at the front; returns whether it went through. Refused (the sign
  // shakes, nothing else changes) when the coins fall short or the kitchen is paused.
  bool BuyTruckPart();
  // Buys the segment a marker offers, where the marker stands; refused the same way.
  bool BuyTruckPart2(truck::BuyTruckPart& marker);
  // Developer command "Update Money", and the start's last step.
  void UpdateMoney();
  // Developer command "Add Chef": one on the next segment.
  void AddChef();
  // Developer command "Add Customer": addCustomersCount buyers.
  void AddCustomer();

  const std::vector<engine::Ref<engine::GameObject>>& TruckParts() const { return truckParts; }
  // The x range the truck covers in world units, cab and front sign included.
  float MinX() const;
  float MaxX() const;
  // Whether a segment costs no more than the coins (what the signs show).
  bool CanAfford() const;
  // Whether the truck has its longest length.
  bool Full() const;

 private:
  engine::Routine TeleportWaitingCustomers();
  engine::Routine SpawnCrowd();
  // Sends each newly waiting buyer to a free spot of the waiting area.
  void SeatWaitingCustomers();
  engine::Vec3 WaitingSpot(size_t index) const;
  engine::GameObject& AddSegment(const engine::Prefab& prefab, engine::Vec3 position, bool pop);
  // An anchor for the director's lists, under the truck.
  engine::GameObject& AddSlot(const char* name, engine::Vec3 position);
  // A segment's slots for the director; `withMachine` fills the machine slot at once.
  void AddSlots(float x);
  // The x of the next front segment.
  float NextFrontX() const;
  // The front, its sign and the camera where the segments now leave them.
  void PlaceFront();
  // The signs' looks for the coins now.
  void RefreshSigns();
  void Refuse(const Sign& sign);
  void Record(int32_t purchase);
  // The saved segments, built again without paying (in the creation step).
  void Rebuild();

  std::vector<engine::Ref<engine::GameObject>> truckParts;
  int chefCount = 1;
  int frontSegments = 0;
  engine::Vec2 authoredFit{0.0f};
  int shownAffordable = -1;  // the signs' last look: -1 none yet, 2 full
  float placedAspect = 0.0f;  // the camera's aspect at the last placing
  std::vector<engine::Ref<simulation::Customer>> waitingSpots;  // who stands on each spot
};

}  // namespace truck
