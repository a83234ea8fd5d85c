#pragma once
// A place where a truck segment can be bought: the segment that replaces the marker.
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace truck {

class BuyTruckPart : public engine::Component {
 public:
  engine::Prefab newPart;
};

}  // namespace truck
