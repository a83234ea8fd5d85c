#pragma once
// A truck level's truck as content describes it: the authored tuning, the look of a segment,
// of the front with its buy control, and the places where a segment can be bought. Segment i
// stands at x = i * truckPartWidth; looks are in their own space, x across the segment.
#include <cstdint>
#include <optional>
#include <vector>

#include "content/SceneryPiece.h"
#include "engine/core/Math.h"

namespace content {

// Something the player taps in the world: its look, and the box (in its own space) a tap must
// hit.
struct TruckControl {
  engine::Vec3 position{0.0f};
  std::vector<SceneryPiece> look;
  engine::Vec3 tapCenter{0.0f};
  engine::Vec3 tapSize{1.0f};
  // Where the segment's price is shown, in the control's space; none: not shown.
  std::optional<engine::Vec3> priceAt;
};

// A place where a segment can be bought: the offer shown there, and the segment it becomes.
struct TruckPartOffer {
  TruckControl control;  // position: the segment's place in the level
  std::vector<SceneryPiece> newPart;
};

struct TruckDefinition {
  float truckPartWidth = 2.0f;
  float popUpDuration = 0.5f;
  float cameraFollowTargetMoveDelay = 0.2f;
  int32_t pedestrianCount = 50;
  int32_t startCoinCount = 200;
  int32_t upgradeTruckCost = 300;
  int32_t addCustomersCount = 20;
  engine::Vec3 waitingCustomerStartPosition{0.0f};
  // The counters' own root height: their lines start there.
  float counterSlotHeight = 1.0f;
  // Whether the truck starts with its first segment (at x = 0).
  bool startSegment = true;
  // The longest truck, in segments (the first included): past it the signs go.
  int32_t maxSegments = 8;
  std::vector<SceneryPiece> segment;  // every bought segment, and the first
  std::vector<SceneryPiece> front;    // the front end, moved ahead after each purchase
  TruckControl buyControl;            // position in the front's space
  std::vector<TruckPartOffer> offers;
};

}  // namespace content
