#include "truck/Truck.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/MotionPreference.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "simulation/director/DirectorLinks.h"
#include "simulation/director/Reassignment.h"
#include "simulation/tasks/MoveTask.h"
#include "simulation/products/PieceModel.h"
#include "truck/PriceLabel.h"
#include "view/CameraDrag.h"

namespace truck {

namespace {

using engine::Vec3;

// How far the cab reaches in front of the front's x, and the front sign's outer edge.
constexpr float kCabReach = 1.0f;
constexpr float kSignRadius = 0.8f;

// The balance is a 32-bit field: a grant past its range stops at the end of it.
int32_t SaturatedSum(int32_t coins, int32_t more) {
  const int64_t sum = static_cast<int64_t>(coins) + more;
  return sum > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                   : static_cast<int32_t>(sum);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
  if (engine::GameObject* live = object.Get()) live->SetActive(value);
}

}  // namespace

void Truck::Awake() {
  engine::GameObject* first = startTruckPart.Get();
  simulation::Coordinator* director = coordinator.Get();
  if (director == nullptr) return;
  if (first != nullptr) {
    truckParts.emplace_back(first);
    AddSlots(0.0f);
  }
  // Before the director's set-up, which builds counters on every slot and machines up to the
  // saved level.
  Rebuild();
}

void Truck::Rebuild() {
  const TruckRecord record = GetWorld().GetSystem<TruckLinks>().Store().GetTruck();
  for (int32_t purchase : record.purchases) {
    if (purchase == TruckRecord::kFront) {
      const float x = NextFrontX();
      AddSegment(newTruckPart, Vec3(x, 0.0f, 0.0f), false);
      AddSlots(x);
      ++frontSegments;
      continue;
    }
    // `class`: clang reads the bare name as the member function BuyTruckPart.
    class truck::BuyTruckPart* marker = purchase >= 0 && static_cast<size_t>(purchase) < markers.size()
                               ? markers[static_cast<size_t>(purchase)].Get()
                               : nullptr;
    if (marker == nullptr || !marker->GetGameObject().ActiveSelf()) {
      engine::LogError("Truck: the saved segment " + std::to_string(purchase) +
                       " is no offer of this level (or taken twice); left out");
      continue;
    }
    marker->GetGameObject().SetActive(false);
    const Vec3 at = marker->GetTransform().Position();
    AddSegment(marker->newPart, at, false);
    AddSlots(at.x);
  }
  PlaceFront();
}

void Truck::Start() {
  simulation::Coordinator* director = coordinator.Get();
  if (director != nullptr) {
    // Each front segment came with its machine (not counted in the machine level); the
    // director's set-up has built the counted ones, on the slots in the same order.
    for (int i = 0; i < frontSegments; ++i) director->AddMachine();
  }
  StartRoutine(SpawnCrowd());
  // The start coins, once per level: a restart never replaces or adds to the balance.
  TruckLinks& links = GetWorld().GetSystem<TruckLinks>();
  TruckRecord record = links.Store().GetTruck();
  if (!record.startCoinsGiven) {
    simulation::ProgressStore& progress =
        GetWorld().GetSystem<simulation::DirectorLinks>().Progress();
    // Coins first: a crash between the two writes gives them twice rather than never.
    progress.SetCoins(SaturatedSum(progress.GetCoins(), std::max(startCoinCount, 0)));
    record.startCoinsGiven = true;
    links.Store().SetTruck(record);
    if (director != nullptr) director->UpdateUI();
  }
  // The price labels carry the level's price (a repeat of the level costs more).
  std::vector<Sign*> signs{&frontSign};
  for (Sign& sign : offerSigns) signs.push_back(&sign);
  for (Sign* sign : signs) {
    if (!sign->priceAt) continue;
    const simulation::PieceModel label(PriceLabelPieces(upgradeTruckCost, *sign->priceAt));
    if (engine::GameObject* open = sign->open.Get()) label.Build(*open);
    if (engine::GameObject* locked = sign->locked.Get()) label.Build(*locked);
  }
  if (const view::CameraFitter* fitter = cameraFitter.Get()) authoredFit = fitter->size;
  PlaceFront();
  // A truck rebuilt from the save is in view from the first frame: the camera starts on its
  // middle rather than gliding there from the authored spot.
  engine::GameObject* target = cameraFollowTarget.Get();
  if (view::CameraFitter* fitter = cameraFitter.Get(); fitter != nullptr && target != nullptr) {
    engine::Transform& camera = fitter->GetTransform();
    engine::Vec3 at = camera.Position();
    at.x = target->GetTransform().Position().x;
    camera.SetPosition(at);
    if (auto* drag = fitter->GetGameObject().GetComponent<view::CameraDrag>()) {
      drag->SetTargetPosition(at.x);
    }
  }
  RefreshSigns();
  StartRoutine(TeleportWaitingCustomers());
}

void Truck::Update() {
  RefreshSigns();
  // A turned phone or a resized window frames the truck anew.
  if (const view::CameraFitter* fitter = cameraFitter.Get()) {
    const auto* camera = fitter->GetGameObject().GetComponent<engine::Camera>();
    if (camera != nullptr && camera->Aspect() != placedAspect) PlaceFront();
  }
  SeatWaitingCustomers();
  if (!GetWorld().GetSystem<engine::InputSystem>().GetKeyDown(engine::Key::Space)) return;
  if (simulation::Coordinator* director = coordinator.Get()) director->AddCustomer(true);
}

void Truck::OnDestroy() {
  auto& tweens = GetWorld().GetSystem<engine::TweenSystem>();
  for (const engine::Ref<engine::GameObject>& part : truckParts) {
    if (engine::GameObject* object = part.Get()) tweens.Kill(object->GetTransform());
  }
  for (const Sign* sign : {&frontSign}) {
    if (engine::GameObject* control = sign->control.Get()) tweens.Kill(control->GetTransform());
  }
  for (const Sign& sign : offerSigns) {
    if (engine::GameObject* control = sign.control.Get()) tweens.Kill(control->GetTransform());
  }
}

engine::Routine Truck::SpawnCrowd() {
  // Ends with the truck, so `this` holds across the waits.
  for (int i = 0; i < pedestrianCount; ++i) {
    if (simulation::Coordinator* director = coordinator.Get()) director->SpawnPedestrian();
    co_await engine::WaitSeconds(crowdSpawnInterval);
  }
}

engine::Vec3 Truck::WaitingSpot(size_t index) const {
  const int perRow = std::max(waitingPerRow, 1);
  const auto row = static_cast<float>(index / static_cast<size_t>(perRow));
  const auto column = static_cast<float>(index % static_cast<size_t>(perRow));
  const float x = (column - static_cast<float>(perRow - 1) * 0.5f) * waitingSpacing;
  return waitingCustomerStartPosition + Vec3(x, 0.0f, -row * waitingSpacing);
}

void Truck::SeatWaitingCustomers() {
  simulation::Coordinator* director = coordinator.Get();
  if (director == nullptr) return;
  const auto& waiting = director->WaitingCustomers();
  const auto isWaiting = [&waiting](const simulation::Customer* c) {
    return std::any_of(waiting.begin(), waiting.end(),
                       [c](const engine::Ref<simulation::Customer>& w) { return w.Get() == c; });
  };
  for (engine::Ref<simulation::Customer>& holder : waitingSpots) {
    if (holder.Get() != nullptr && !isWaiting(holder.Get())) holder.Reset();
  }
  for (const engine::Ref<simulation::Customer>& ref : waiting) {
    simulation::Customer* customer = ref.Get();
    if (customer == nullptr) continue;
    const bool seated = std::any_of(waitingSpots.begin(), waitingSpots.end(),
                                    [customer](const auto& h) { return h.Get() == customer; });
    if (seated) continue;
    size_t spot = 0;
    while (spot < waitingSpots.size() && waitingSpots[spot].Get() != nullptr) ++spot;
    if (spot == waitingSpots.size()) waitingSpots.emplace_back();
    waitingSpots[spot] = customer;
    // It walks there first, then goes on asking for a counter every second from its spot.
    if (simulation::TaskManager* runner = customer->taskManager.Get()) {
      runner->PrependTasks(simulation::List(
          std::make_unique<simulation::MoveTask>(customer->moveable.Get(), WaitingSpot(spot))));
    }
  }
}

engine::Routine Truck::TeleportWaitingCustomers() {
  // Ends with the truck, so `this` holds across the wait. The waiting already stand on spots
  // of their own; the hints end here as the level always did.
  co_await engine::WaitSeconds(kGatherSeconds);
  auto& links = GetWorld().GetSystem<simulation::DirectorLinks>();
  links.Screens().HideTapTutorial();
  links.Screens().HideUpgradeTutorial();
  links.Progress().SetTutorial1Finished(true);
  links.Progress().SetTutorial2Finished(true);
}

void Truck::UpdateMoney() {
  // The developer command: the balance becomes the start amount.
  auto& links = GetWorld().GetSystem<simulation::DirectorLinks>();
  links.Progress().SetCoins(startCoinCount);
  if (simulation::Coordinator* director = coordinator.Get()) director->UpdateUI();
}

engine::GameObject& Truck::AddSegment(const engine::Prefab& prefab, engine::Vec3 position,
                                      bool pop) {
  engine::GameObject* copy =
      GetWorld().Instantiate(prefab, position, engine::IdentityQuat(), &GetTransform());
  engine::GameObject& segment =
      copy != nullptr ? *copy : GetWorld().CreateObject("Truck Part", &GetTransform());
  if (copy == nullptr) segment.GetTransform().SetPosition(position);
  truckParts.emplace_back(&segment);
  if (!pop) return segment;
  // The pop: up to (1, 1.2, 1.2) and back, half the purchase's length in all.
  GetWorld()
      .GetSystem<engine::TweenSystem>()
      .ScaleTo(segment.GetTransform(), engine::Vec3(1.0f, 1.2f, 1.2f), popUpDuration * 0.25f)
      .SetEase(engine::Ease::OutSine)
      .SetLoops(2, engine::LoopType::Yoyo);
  return segment;
}

engine::GameObject& Truck::AddSlot(const char* name, engine::Vec3 position) {
  engine::GameObject& anchor = GetWorld().CreateObject(name, &GetTransform());
  anchor.GetTransform().SetPosition(position);
  return anchor;
}

void Truck::AddSlots(float x) {
  simulation::Coordinator* director = coordinator.Get();
  if (director == nullptr) return;
  director->AddMachinePosition(AddSlot("Machine Position", Vec3(x, kFloorHeight, kSlotDepth)));
  director->AddCounterPosition(
      AddSlot("Counter Position", Vec3(x, counterSlotHeight, -kSlotDepth)));
}

float Truck::NextFrontX() const {
  // Counted from the first segment, never from segments bought at the rear.
  const float first = startTruckPart.Exists() ? 1.0f : 0.0f;
  return (first + static_cast<float>(frontSegments)) * truckPartWidth;
}

float Truck::MinX() const {
  float least = 0.0f;
  for (const engine::Ref<engine::GameObject>& part : truckParts) {
    if (const engine::GameObject* p = part.Get()) {
      least = std::min(least, p->GetTransform().Position().x - truckPartWidth * 0.5f);
    }
  }
  // An offer still standing shows its sign where its segment would go.
  for (const engine::Ref<class truck::BuyTruckPart>& ref : markers) {
    const class truck::BuyTruckPart* marker = ref.Get();
    if (marker != nullptr && marker->GetGameObject().ActiveSelf()) {
      least = std::min(least, marker->GetTransform().Position().x - truckPartWidth * 0.5f);
    }
  }
  return least;
}

float Truck::MaxX() const {
  float most = NextFrontX() + kCabReach;
  if (const engine::GameObject* control = frontSign.control.Get()) {
    most = std::max(most, control->GetTransform().Position().x + kSignRadius);
  }
  return most;
}

void Truck::PlaceFront() {
  const float x = NextFrontX();
  if (engine::GameObject* front = truckFront.Get()) {
    front->GetTransform().SetPosition(engine::Vec3(x, 0.0f, 0.0f));
  }
  const float least = MinX() - cameraMargin;
  const float most = std::max(MaxX(), x + kCabReach) + cameraMargin;
  view::CameraFitter* fitter = cameraFitter.Get();
  const engine::Camera* camera =
      fitter != nullptr ? fitter->GetGameObject().GetComponent<engine::Camera>() : nullptr;
  const float aspect = camera != nullptr ? camera->Aspect() : 0.0f;
  placedAspect = aspect;
  const bool wide = aspect > 1.0f;
  // Zoom out, never in, from the authored rectangle, keeping its shape.
  engine::Vec2 size = authoredFit;
  if (fitter != nullptr && authoredFit.x > 0.0f && authoredFit.y > 0.0f) {
    // The fit frames the world origin's depth; the truck's street side and its signs stand
    // nearer the camera, so they spread wider on screen than the same width at the origin.
    constexpr float kNearSide = 1.15f;
    // On a wide screen only the share left of the buttons frames the truck, and the camera
    // looks right of its middle: its rear end is then the farthest point from the centre,
    // and spreads by kNearSide from there, so the width must hold it on that side.
    const float share = wide ? wideViewShare : 1.0f;
    const float needed =
        (most - least) * kNearSide * 0.5f / (0.5f - kNearSide * (0.5f - share * 0.5f));
    // The fitter shows the wider of the rectangle's width and its height at the screen's shape.
    const float shown = std::max(authoredFit.x, authoredFit.y * aspect);
    size = authoredFit * std::max(1.0f, needed / shown);
    if (size != fitter->size) {
      fitter->size = size;
      fitter->SetCamera();
    }
  }
  // Wide, the camera looks right of the truck's middle, so the truck sits in its share.
  float centre = (least + most) * 0.5f;
  if (wide && fitter != nullptr) {
    const float visibleWidth = std::max(size.x, size.y * aspect);
    centre += (0.5f - wideViewShare * 0.5f) * visibleWidth;
  }
  if (engine::GameObject* target = cameraFollowTarget.Get()) {
    target->GetTransform().SetPosition(engine::Vec3(centre, 0.0f, 0.0f));
  }
}

bool Truck::CanAfford() const {
  const simulation::Coordinator* director = coordinator.Get();
  return director != nullptr && director->CanPay(upgradeTruckCost).Allowed();
}

bool Truck::Full() const { return truckParts.size() >= static_cast<size_t>(std::max(maxSegments, 1)); }

void Truck::RefreshSigns() {
  const int affordable = Full() ? 2 : CanAfford() ? 1 : 0;
  if (affordable == shownAffordable) return;
  shownAffordable = affordable;
  if (affordable == 2) {
    // A full truck offers nothing: the signs go, and with them their taps.
    SetActive(frontSign.control, false);
    for (const Sign& sign : offerSigns) SetActive(sign.control, false);
    return;
  }
  SetActive(frontSign.open, affordable == 1);
  SetActive(frontSign.locked, affordable == 0);
  for (const Sign& sign : offerSigns) {
    SetActive(sign.open, affordable == 1);
    SetActive(sign.locked, affordable == 0);
  }
}

void Truck::Refuse(const Sign& sign) {
  engine::GameObject* control = sign.control.Get();
  if (control == nullptr) return;
  GetWorld().GetSystem<simulation::DirectorLinks>().Sounds().Cue(simulation::Sound::Refused);
  // A quick shake, "not yet": the sign says no, nothing is bought. The sound says it alone
  // when less motion is asked for.
  if (GetWorld().GetSystem<engine::MotionPreference>().Reduced()) return;
  auto& tweens = GetWorld().GetSystem<engine::TweenSystem>();
  tweens.Kill(control->GetTransform(), true);
  control->GetTransform().SetLocalRotation(engine::IdentityQuat());
  tweens.LocalRotateTo(control->GetTransform(), engine::Vec3(0.0f, 0.0f, 14.0f), 0.06f)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(4, engine::LoopType::Yoyo);
}

void Truck::Record(int32_t purchase) {
  TruckLinks& links = GetWorld().GetSystem<TruckLinks>();
  TruckRecord record = links.Store().GetTruck();
  record.purchases.push_back(purchase);
  links.Store().SetTruck(record);
  GetWorld().GetSystem<simulation::DirectorLinks>().Sounds().Cue(simulation::Sound::TruckSegment);
}

bool Truck::BuyTruckPart() {
  simulation::Coordinator* director = coordinator.Get();
  if (director == nullptr || Full()) return false;
  if (!director->CanPay(upgradeTruckCost).Allowed()) {
    Refuse(frontSign);
    return false;
  }
  const float x = NextFrontX();
  AddSegment(newTruckPart, engine::Vec3(x, 0.0f, 0.0f), true);
  ++frontSegments;
  // The segment is saved before the coins go: a crash between keeps it, as an upgrade does.
  Record(TruckRecord::kFront);
  if (engine::GameObject* control = truckBuyPart.Get()) control->SetActive(false);
  // In real time, tied to the truck: a restart inside the pop never runs it on a removed truck.
  GetWorld().GetSystem<engine::TweenSystem>().DelayedCall(
      popUpDuration,
      [this] {
        PlaceFront();
        if (engine::GameObject* control = truckBuyPart.Get()) control->SetActive(!Full());
      },
      engine::TimeBase::Real, this);
  AddSlots(x);
  director->AddMachine();
  director->AddCounter();
  director->Spend(upgradeTruckCost);
  RefreshSigns();
  return true;
}

bool Truck::BuyTruckPart2(truck::BuyTruckPart& marker) {
  simulation::Coordinator* director = coordinator.Get();
  if (director == nullptr || Full() || !marker.GetGameObject().ActiveSelf()) return false;
  size_t index = 0;
  while (index < markers.size() && markers[index].Get() != &marker) ++index;
  if (!director->CanPay(upgradeTruckCost).Allowed()) {
    if (index < offerSigns.size()) Refuse(offerSigns[index]);
    return false;
  }
  marker.GetGameObject().SetActive(false);
  const engine::Vec3 at = marker.GetTransform().Position();
  AddSegment(marker.newPart, at, true);
  if (index < markers.size()) Record(static_cast<int32_t>(index));
  AddSlots(at.x);
  director->AddCounter();
  director->Spend(upgradeTruckCost);
  PlaceFront();
  RefreshSigns();
  return true;
}

void Truck::AddChef() {
  simulation::Coordinator* director = coordinator.Get();
  if (director == nullptr || chefCount >= static_cast<int>(truckParts.size())) return;
  const engine::GameObject* part = truckParts[static_cast<size_t>(chefCount)].Get();
  if (part == nullptr) return;
  director->AddChef(engine::Vec3(part->GetTransform().Position().x, kFloorHeight, 0.0f));
  ++chefCount;
}

void Truck::AddCustomer() {
  simulation::Coordinator* director = coordinator.Get();
  if (director == nullptr) return;
  for (int i = 0; i < addCustomersCount; ++i) director->AddCustomer(true);
}

}  // namespace truck
