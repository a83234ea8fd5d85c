/*
 * Carries a machine through its production cycle. StartWorking switches on the effects and calls
 * the user's WaitAndTake, which calls back into CreateProduct and queues the tasks that wait, take
 * and stop. Finish then resets the machine and advances its line. Parts such as smoke or animator
 * are optional, and a missing one is skipped.
 */
#include "simulation/stations/Machine.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "simulation/stations/AppearAnimation.h"
#include "simulation/stations/MachineUser.h"

namespace simulation {

// A machine without a queue counts as full, since nobody could line up at it.
bool Machine::IsFull() const {
  const Queue* line = queue.Get();
  return line == nullptr || line->Length() >= line->MaxLength();
}

void Machine::Add() {
  if (engine::GameObject* node = model.Get()) PlayAppearAnimation(node->GetTransform());
}

void Machine::Upgrade() {
  ++level;
  if (engine::GameObject* look = modelLevel1.Get()) look->SetActive(false);
  if (engine::GameObject* look = modelLevel2.Get()) look->SetActive(true);
  // Affects only work started later, because StartWorking passes the time by value.
  waitingTime = waitingTimeLevel2;
  Add();
}

void Machine::SetSpeed(float value) {
  speed = value;
  if (engine::Animator* working = animator.Get()) working->SetSpeed(value);
}

void Machine::StartWorking(MachineUser& user) {
  isWorking = true;
  // Both levels' smokes are started and stopped together, so neither method has to check the
  // level.
  if (engine::ParticleEffect* smoke = smokeLevel1.Get()) smoke->Play();
  if (engine::ParticleEffect* smoke = smokeLevel2.Get()) smoke->Play();
  if (engine::Animator* working = animator.Get()) working->SetEnabled(true);
  user.WaitAndTake(*this, waitingTime);
}

void Machine::Finish() {
  isWorking = false;
  if (engine::Animator* working = animator.Get()) working->SetEnabled(false);
  if (engine::GameObject* node = model.Get())
    node->GetTransform().SetLocalScale(engine::Vec3(1.0f));
  if (engine::ParticleEffect* smoke = smokeLevel1.Get()) smoke->Stop();
  if (engine::ParticleEffect* smoke = smokeLevel2.Get()) smoke->Stop();
  // Comes last, so whoever moves up finds the machine already idle.
  if (Queue* line = queue.Get()) line->Next();
}

Product* Machine::CreateProduct() {
  if (product == nullptr) {
    engine::LogError("Machine " + GetGameObject().Name() + " has no product to make");
    return nullptr;
  }
  // Without a spawn spot the product appears at the machine's own position.
  const engine::GameObject* spawn = productSpawnPosition.Get();
  const engine::Vec3 position =
      spawn != nullptr ? spawn->GetTransform().Position() : GetTransform().Position();
  // Beside the machine, so the product belongs to whatever the machine belongs to (its level)
  // until a chef's hands take it.
  engine::GameObject* copy = GetWorld().Instantiate(
      product->prefab, position, engine::IdentityQuat(), GetTransform().Parent());
  Product* made = copy != nullptr ? copy->GetComponent<Product>() : nullptr;
  if (made == nullptr) {
    engine::LogError("Product template " + product->prefab.name + " has no Product");
    return nullptr;
  }
  made->SetData(product);
  return made;
}

void Machine::OnDestroy() {
  if (engine::GameObject* node = model.Get()) {
    // Ends tweens still aimed at the model's transform before the machine is gone.
    GetWorld().GetSystem<engine::TweenSystem>().Kill(node->GetTransform());
  }
}

}  // namespace simulation
