#pragma once
// A hand-built truck level: the director's test level without anchors, and a truck beside the
// director with its first segment, front, buy control, follow point and one offer at x = -2.
// The fields are set before the truck's creation step runs, as the level template does. The
// truck's saved record is the world's in-memory one (Record()).
#include "engine/scene/Transform.h"
#include "simulation/director/DirectorFixture.h"
#include "truck/BuyTruckPart.h"
#include "truck/Truck.h"
#include "truck/TruckProgress.h"

namespace testing_support {

class TruckFixture : public DirectorFixture {
 protected:
  TruckFixture() {
    level->counterPositions.clear();  // the truck brings its slots
    level->machinePositions.clear();
    progress().coins = 1000;
  }

  static engine::Prefab SegmentPrefab() {
    return engine::Prefab{"Segment", [](engine::GameObject&) {}};
  }

  truck::Truck& BuildTruck(bool withFirstSegment = true, int maxSegments = 8) {
    simulation::Coordinator& d = Build();
    engine::GameObject& object = world.CreateObject("Truck", &d.GetTransform());
    object.SetActive(false);
    auto& t = object.AddComponent<truck::Truck>();
    t.coordinator = &d;
    t.newTruckPart = SegmentPrefab();
    t.pedestrianCount = 0;
    t.maxSegments = maxSegments;
    if (withFirstSegment) t.startTruckPart = &world.CreateObject("Start", &object.GetTransform());
    t.truckFront = &world.CreateObject("Front", &object.GetTransform());
    t.truckBuyPart = &world.CreateObject("Buy", &object.GetTransform());
    t.frontSign.control = t.truckBuyPart;
    t.frontSign.open = &world.CreateObject("Affordable", &t.truckBuyPart->GetTransform());
    t.frontSign.locked = &world.CreateObject("TooFewCoins", &t.truckBuyPart->GetTransform());
    t.cameraFollowTarget = &world.CreateObject("Follow", &object.GetTransform());
    engine::GameObject& offer = world.CreateObject("Offer", &d.GetTransform());
    offer.GetTransform().SetPosition(engine::Vec3(-2, 0, 0));
    auto& marker = offer.AddComponent<truck::BuyTruckPart>();
    marker.newPart = SegmentPrefab();
    t.markers.emplace_back(&marker);
    object.SetActive(true);
    return t;
  }
  truck::TruckProgress& Record() { return world.GetSystem<truck::TruckLinks>().Store(); }
  static engine::Vec3 At(const engine::Ref<engine::GameObject>& object) {
    return object->GetTransform().Position();
  }
};

}  // namespace testing_support
