/*
 * Wraps a level's prefab so that each copy built from it also gets a truck with its front, signs,
 * offers, tap handlers and camera follow. The looks are built once per definition and shared by
 * the copies through a shared pointer. The level's own build runs first, because the truck needs
 * the director and the camera it leaves on the root. Taps on the signs lead to Truck::BuyTruckPart
 * and Truck::BuyTruckPart2, which do the buying.
 */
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
#include "view/CameraFitter.h"
#include "view/CameraFollow.h"

namespace truck {
namespace {

// The looks, with their materials made once for every copy of the level.
struct TruckLooks {
  explicit TruckLooks(const content::TruckDefinition& truck)
      : segment(truck.segment),
        front(truck.front),
        buyControl(truck.buyControl.look),
        buyControlLocked(Greyed(truck.buyControl.look)) {
    // The three lists grow together, so index i in each belongs to authored offer i; BuildTruck
    // relies on that.
    for (const content::TruckPartOffer& offer : truck.offers) {
      offers.emplace_back(offer.control.look);
      offersLocked.emplace_back(Greyed(offer.control.look));
      newParts.emplace_back(offer.newPart);
    }
  }
  // The look of a sign the coins do not cover: every colour turned to a dim grey.
  static std::vector<content::SceneryPiece> Greyed(std::vector<content::SceneryPiece> pieces) {
    for (content::SceneryPiece& piece : pieces) {
      const engine::Color c = piece.color;
      // The weighted brightness is squeezed into 0.25 to 0.70 for channels from 0 to 1: black
      // gives 0.25, pure red 0.25 + 0.45 * 0.3 = 0.385, white 0.70. Alpha is kept.
      const float grey = 0.25f + 0.45f * (0.3f * c.r + 0.59f * c.g + 0.11f * c.b);
      piece.color = engine::Color(grey, grey, grey, c.a);
      // The name changes with the colour, so a greyed piece does not carry the name of the colour
      // it was made from.
      piece.colorName += "Locked";
    }
    return pieces;
  }
  simulation::PieceModel segment;
  simulation::PieceModel front;
  simulation::PieceModel buyControl;
  simulation::PieceModel buyControlLocked;
  std::vector<simulation::PieceModel> offers;
  std::vector<simulation::PieceModel> offersLocked;
  std::vector<simulation::PieceModel> newParts;
};

// The build function holds `model` by reference and `looks` by shared pointer. The model must
// therefore be a part of `*looks`, which then lives as long as any copy of the prefab; a model
// from elsewhere could dangle.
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

// A buy control's two looks under it, the greyed one hidden; the price goes on at the start.
Truck::Sign MakeSign(engine::GameObject& control, const simulation::PieceModel& open,
                     const simulation::PieceModel& locked, const content::TruckControl& authored) {
  Truck::Sign sign;
  sign.control = &control;
  engine::GameObject& openLook = MakeChild(control, "Affordable", engine::Vec3(0.0f));
  open.Build(openLook);
  engine::GameObject& lockedLook = MakeChild(control, "TooFewCoins", engine::Vec3(0.0f));
  locked.Build(lockedLook);
  // Only a starting state: Truck's first RefreshSigns picks the look from the coins, or hides the
  // control when the truck is full.
  lockedLook.SetActive(false);
  sign.open = &openLook;
  sign.locked = &lockedLook;
  sign.priceAt = authored.priceAt;
  return sign;
}

// The level's camera re-centres on the follow point as the truck grows, and zooms out through
// its fitter.
void FollowWithCamera(engine::GameObject& root, engine::GameObject& followPoint, Truck& truck) {
  for (engine::Transform* child : root.GetTransform().Children()) {
    engine::GameObject& object = child->GetGameObject();
    if (object.Name() != content::kLevelCameraName) continue;
    auto* drag = object.GetComponent<view::CameraDrag>();
    // Leaves the loop for the error below. The truck's cameraFitter then stays empty, so
    // PlaceFront still moves the front and the follow point but does not zoom.
    if (drag == nullptr) break;
    auto& follow = object.AddComponent<view::CameraFollow>();
    follow.followObject = &followPoint;
    follow.cameraDrag = drag;
    truck.cameraFitter = object.GetComponent<view::CameraFitter>();
    // The truck frames its own share of a wide screen (Truck::PlaceFront).
    if (view::CameraFitter* fitter = truck.cameraFitter.Get()) fitter->fitViewArea = false;
    return;
  }
  engine::LogError("Truck level " + root.Name() + ": no level camera with a CameraDrag to follow");
}

// Truck::Awake reads the coordinator, the first segment and the markers, so these must be filled
// in before it runs.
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
  truck.maxSegments = authored.maxSegments;
  truck.waitingCustomerStartPosition = authored.waitingCustomerStartPosition;
  truck.counterSlotHeight = authored.counterSlotHeight;

  // The front and the follow point start where a purchase would leave them.
  const float segments = authored.startSegment ? 1.0f : 0.0f;
  if (authored.startSegment) {
    // At x = 0 because Truck::Awake puts this segment's slots there.
    engine::GameObject& first = MakeChild(object, "Truck Part 0", engine::Vec3(0.0f));
    looks->segment.Build(first);
    truck.startTruckPart = &first;
  }
  // The same x as Truck::NextFrontX before any front purchase: with a width of 2 the front stands
  // at 2 behind a start segment, or at 0 without one.
  engine::GameObject& front = MakeChild(
      object, "Truck Front", engine::Vec3(segments * authored.truckPartWidth, 0.0f, 0.0f));
  looks->front.Build(front);
  truck.truckFront = &front;
  // A child of the front, so it travels along whenever PlaceFront moves the front.
  engine::GameObject& buy = MakeChild(front, "Buy Truck Part", authored.buyControl.position);
  truck.frontSign = MakeSign(buy, looks->buyControl, looks->buyControlLocked, authored.buyControl);
  truck.truckBuyPart = &buy;
  // The handlers hold references they check at each tap, not raw pointers, so a tap that finds the
  // truck or marker gone does nothing.
  const engine::Ref<Truck> owner(&truck);
  AddTapControl(buy, authored.buyControl).onTap = [owner] {
    if (Truck* t = owner.Get()) t->BuyTruckPart();
  };
  engine::GameObject& followPoint =
      MakeChild(object, "Camera Follow Target",
                engine::Vec3((segments + 1.0f) * authored.truckPartWidth * 0.5f, 0.0f, 0.0f));
  truck.cameraFollowTarget = &followPoint;

  // Signs and markers are added once per offer in authored order. BuyTruckPart2 finds the sign by
  // the marker's index and saves that index, and Rebuild looks it up again, so reordering the
  // authored offers changes what existing saves mean.
  for (size_t i = 0; i < authored.offers.size(); ++i) {
    const content::TruckPartOffer& offer = authored.offers[i];
    engine::GameObject& place =
        MakeChild(object, "Truck Part Offer " + std::to_string(i), offer.control.position);
    truck.offerSigns.push_back(
        MakeSign(place, looks->offers[i], looks->offersLocked[i], offer.control));
    // The marker shares its object with the sign and the tap box: switching that object off on
    // purchase removes all three, and its position is where the new segment goes.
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
  FollowWithCamera(root, followPoint, truck);
}

}  // namespace

engine::Prefab WithTruck(engine::Prefab level,
                         std::shared_ptr<const content::LevelDefinition> definition) {
  if (!definition->truck) return level;
  auto looks = std::make_shared<const TruckLooks>(*definition->truck);
  // The old build function moves into the new one, which also shares ownership of the definition,
  // since BuildTruck reads it at every build.
  level.build = [build = std::move(level.build), definition,
                 looks = std::move(looks)](engine::GameObject& root) {
    build(root);
    BuildTruck(root, *definition->truck, looks);
  };
  return level;
}

}  // namespace truck
