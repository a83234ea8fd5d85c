#include "truck/Truck.h"

#include <limits>

#include "engine/input/InputSystem.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "simulation/director/DirectorLinks.h"

namespace truck {

namespace {

using engine::Vec3;

// The balance is a 32-bit field: a purchase below its range stops at the end of it.
int32_t SaturatedDifference(int32_t coins, int32_t cost) {
  const int64_t left = static_cast<int64_t>(coins) - cost;
  return left < std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::min()
                                                    : static_cast<int32_t>(left);
}

}  // namespace

void Truck::Awake() {
  engine::GameObject* first = startTruckPart.Get();
  simulation::Coordinator* director = coordinator.Get();
  if (first == nullptr || director == nullptr) return;
  truckParts.emplace_back(first);
  director->AddMachinePosition(AddSlot("Machine Position", Vec3(0.0f, kFloorHeight, kSlotDepth)));
  director->AddCounterPosition(
      AddSlot("Counter Position", Vec3(0.0f, counterSlotHeight, -kSlotDepth)));
}

void Truck::Start() {
  if (simulation::Coordinator* director = coordinator.Get()) {
    for (int i = 0; i < pedestrianCount; ++i) director->SpawnPedestrian();
  }
  StartRoutine(TeleportWaitingCustomers());
}

void Truck::Update() {
  if (!GetWorld().GetSystem<engine::InputSystem>().GetKeyDown(engine::Key::Space)) return;
  if (simulation::Coordinator* director = coordinator.Get()) director->AddCustomer(true);
}

void Truck::OnDestroy() {
  auto& tweens = GetWorld().GetSystem<engine::TweenSystem>();
  for (const engine::Ref<engine::GameObject>& part : truckParts) {
    if (engine::GameObject* object = part.Get()) tweens.Kill(object->GetTransform());
  }
}

engine::Routine Truck::TeleportWaitingCustomers() {
  // Ends with the truck, so `this` holds across the wait.
  co_await engine::WaitSeconds(kGatherSeconds);
  if (simulation::Coordinator* director = coordinator.Get()) {
    director->TeleportWaitingCustomers(waitingCustomerStartPosition);
  }
  UpdateMoney();
}

void Truck::UpdateMoney() {
  auto& links = GetWorld().GetSystem<simulation::DirectorLinks>();
  links.Progress().SetCoins(startCoinCount);
  if (simulation::Coordinator* director = coordinator.Get()) director->UpdateUI();
  links.Screens().HideTapTutorial();
  links.Screens().HideUpgradeTutorial();
  links.Progress().SetTutorial1Finished(true);
  links.Progress().SetTutorial2Finished(true);
}

engine::GameObject& Truck::AddSegment(const engine::Prefab& prefab, engine::Vec3 position) {
  engine::GameObject* copy =
      GetWorld().Instantiate(prefab, position, engine::IdentityQuat(), &GetTransform());
  engine::GameObject& segment =
      copy != nullptr ? *copy : GetWorld().CreateObject("Truck Part", &GetTransform());
  if (copy == nullptr) segment.GetTransform().SetPosition(position);
  truckParts.emplace_back(&segment);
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

void Truck::PayForSegment() {
  simulation::ProgressStore& progress =
      GetWorld().GetSystem<simulation::DirectorLinks>().Progress();
  GetWorld().GetSystem<simulation::DirectorLinks>().Sounds().Cue(simulation::Sound::TruckSegment);
  // Not checked against the cost: the balance may go below zero.
  progress.SetCoins(SaturatedDifference(progress.GetCoins(), upgradeTruckCost));
  if (simulation::Coordinator* director = coordinator.Get()) director->UpdateUI();
}

void Truck::BuyTruckPart() {
  simulation::Coordinator* director = coordinator.Get();
  if (director == nullptr) return;
  const float x = static_cast<float>(truckParts.size()) * truckPartWidth;
  AddSegment(newTruckPart, engine::Vec3(x, 0.0f, 0.0f));
  if (engine::GameObject* control = truckBuyPart.Get()) control->SetActive(false);
  // In real time, tied to the truck: a restart inside the pop never runs it on a removed truck.
  GetWorld().GetSystem<engine::TweenSystem>().DelayedCall(
      popUpDuration,
      [this] {
        const float segments = static_cast<float>(truckParts.size());
        if (engine::GameObject* front = truckFront.Get()) {
          front->GetTransform().SetPosition(engine::Vec3(segments * truckPartWidth, 0.0f, 0.0f));
        }
        if (engine::GameObject* control = truckBuyPart.Get()) control->SetActive(true);
        if (engine::GameObject* target = cameraFollowTarget.Get()) {
          target->GetTransform().SetPosition(
              engine::Vec3((segments + 1.0f) * truckPartWidth * 0.5f, 0.0f, 0.0f));
        }
      },
      engine::TimeBase::Real, this);
  director->AddMachinePosition(AddSlot("Machine Position", Vec3(x, kFloorHeight, kSlotDepth)));
  director->AddMachine();
  director->AddCounterPosition(
      AddSlot("Counter Position", Vec3(x, counterSlotHeight, -kSlotDepth)));
  director->AddCounter();
  PayForSegment();
}

void Truck::BuyTruckPart2(truck::BuyTruckPart& marker) {
  simulation::Coordinator* director = coordinator.Get();
  if (director == nullptr) return;
  marker.GetGameObject().SetActive(false);
  const engine::Vec3 at = marker.GetTransform().Position();
  AddSegment(marker.newPart, at);
  director->AddMachinePosition(AddSlot("Machine Position", Vec3(at.x, kFloorHeight, kSlotDepth)));
  director->AddCounterPosition(
      AddSlot("Counter Position", Vec3(at.x, counterSlotHeight, -kSlotDepth)));
  director->AddCounter();
  PayForSegment();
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
