#include "truck/TruckLevel.h"

#include <string>
#include <utility>

#include "content/LevelPrefab.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "simulation/director/Coordinator.h"
#include "simulation/products/PieceModel.h"
#include "truck/BuyTruckPart.h"
#include "truck/PriceLabel.h"
#include "truck/TapControl.h"
#include "truck/Truck.h"
#include "view/CameraDrag.h"
#include "view/CameraFollow.h"

namespace truck {
namespace {

// The looks, with their materials made once for every copy of the level.
struct TruckLooks {
  explicit TruckLooks(const content::TruckDefinition& truck)
      : segment(truck.segment),
        front(truck.front),
        buyControl(WithPrice(truck.buyControl, truck.upgradeTruckCost)) {
    for (const content::TruckPartOffer& offer : truck.offers) {
      offers.emplace_back(WithPrice(offer.control, truck.upgradeTruckCost));
      newParts.emplace_back(offer.newPart);
    }
  }
  static std::vector<content::SceneryPiece> WithPrice(const content::TruckControl& control,
                                                      int32_t price) {
    std::vector<content::SceneryPiece> pieces = control.look;
    if (control.priceAt) {
      for (content::SceneryPiece& piece : PriceLabelPieces(price, *control.priceAt)) {
        pieces.push_back(std::move(piece));
      }
    }
    return pieces;
  }
  simulation::PieceModel segment;
  simulation::PieceModel front;
  simulation::PieceModel buyControl;
  std::vector<simulation::PieceModel> offers;
  std::vector<simulation::PieceModel> newParts;
};

engine::Prefab LookPrefab(std::string name, std::shared_ptr<const TruckLooks> looks,
                          const simulation::PieceModel& model) {
  return engine::Prefab{std::move(name),
                        [looks, &model](engine::GameObject& root) { model.Build(root); }};
}

engine::GameObject& MakeChild(engine::GameObject& parent, const std::string& name,
                              engine::Vec3 localPosition) {
  engine::GameObject& child = parent.GetWorld().CreateObject(name, &parent.GetTransform());
  child.GetTransform().SetLocalPosition(localPosition);
  return child;
}

TapControl& AddTapControl(engine::GameObject& object, const content::TruckControl& authored) {
  auto& control = object.AddComponent<TapControl>();
  control.tapCenter = authored.tapCenter;
  control.tapSize = authored.tapSize;
  return control;
}

// The level's camera re-centres on the follow point as the truck grows.
void FollowWithCamera(engine::GameObject& root, engine::GameObject& followPoint) {
  for (engine::Transform* child : root.GetTransform().Children()) {
    engine::GameObject& object = child->GetGameObject();
    if (object.Name() != content::kLevelCameraName) continue;
    auto* drag = object.GetComponent<view::CameraDrag>();
    if (drag == nullptr) break;
    auto& follow = object.AddComponent<view::CameraFollow>();
    follow.followObject = &followPoint;
    follow.cameraDrag = drag;
    return;
  }
  engine::LogError("Truck level " + root.Name() + ": no level camera with a CameraDrag to follow");
}

void BuildTruck(engine::GameObject& root, const content::TruckDefinition& authored,
                const std::shared_ptr<const TruckLooks>& looks) {
  auto* director = root.GetComponent<simulation::Coordinator>();
  if (director == nullptr) {
    engine::LogError("Truck level " + root.Name() + ": no director on the level; no truck");
    return;
  }
  engine::GameObject& object = MakeChild(root, kTruckObjectName, engine::Vec3(0.0f));
  auto& truck = object.AddComponent<Truck>();
  truck.coordinator = director;
  truck.newTruckPart = LookPrefab("Truck Part", looks, looks->segment);
  truck.truckPartWidth = authored.truckPartWidth;
  truck.popUpDuration = authored.popUpDuration;
  truck.cameraFollowTargetMoveDelay = authored.cameraFollowTargetMoveDelay;
  truck.pedestrianCount = authored.pedestrianCount;
  truck.startCoinCount = authored.startCoinCount;
  truck.upgradeTruckCost = authored.upgradeTruckCost;
  truck.addCustomersCount = authored.addCustomersCount;
  truck.waitingCustomerStartPosition = authored.waitingCustomerStartPosition;
  truck.counterSlotHeight = authored.counterSlotHeight;

  // The front and the follow point start where a purchase would leave them.
  const float segments = authored.startSegment ? 1.0f : 0.0f;
  if (authored.startSegment) {
    engine::GameObject& first = MakeChild(object, "Truck Part 0", engine::Vec3(0.0f));
    looks->segment.Build(first);
    truck.startTruckPart = &first;
  }
  engine::GameObject& front = MakeChild(
      object, "Truck Front", engine::Vec3(segments * authored.truckPartWidth, 0.0f, 0.0f));
  looks->front.Build(front);
  truck.truckFront = &front;
  engine::GameObject& buy = MakeChild(front, "Buy Truck Part", authored.buyControl.position);
  looks->buyControl.Build(buy);
  truck.truckBuyPart = &buy;
  const engine::Ref<Truck> owner(&truck);
  AddTapControl(buy, authored.buyControl).onTap = [owner] {
    if (Truck* t = owner.Get()) t->BuyTruckPart();
  };
  engine::GameObject& followPoint =
      MakeChild(object, "Camera Follow Target",
                engine::Vec3((segments + 1.0f) * authored.truckPartWidth * 0.5f, 0.0f, 0.0f));
  truck.cameraFollowTarget = &followPoint;

  for (size_t i = 0; i < authored.offers.size(); ++i) {
    const content::TruckPartOffer& offer = authored.offers[i];
    engine::GameObject& place =
        MakeChild(object, "Truck Part Offer " + std::to_string(i), offer.control.position);
    looks->offers[i].Build(place);
    auto& marker = place.AddComponent<BuyTruckPart>();
    marker.newPart = LookPrefab("Truck Part", looks, looks->newParts[i]);
    truck.markers.emplace_back(&marker);
    const engine::Ref<BuyTruckPart> offered(&marker);
    AddTapControl(place, offer.control).onTap = [owner, offered] {
      Truck* t = owner.Get();
      BuyTruckPart* m = offered.Get();
      if (t != nullptr && m != nullptr) t->BuyTruckPart2(*m);
    };
  }
  FollowWithCamera(root, followPoint);
}

}  // namespace

engine::Prefab WithTruck(engine::Prefab level,
                         std::shared_ptr<const content::LevelDefinition> definition) {
  if (!definition->truck) return level;
  auto looks = std::make_shared<const TruckLooks>(*definition->truck);
  level.build = [build = std::move(level.build), definition,
                 looks = std::move(looks)](engine::GameObject& root) {
    build(root);
    BuildTruck(root, *definition->truck, looks);
  };
  return level;
}

}  // namespace truck
