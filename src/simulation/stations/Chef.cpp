/*
 * Hides a chef's bar at the start, plays its pop and raises it to level 2, skipping parts that are
 * not there.
 */
#include "simulation/stations/Chef.h"

#include "engine/render/Animator.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "simulation/stations/AppearAnimation.h"

namespace simulation {

void Chef::Start() {
  if (Progressable* owner = progressable.Get()) {
    if (ProgressBar* bar = owner->progressBar.Get()) bar->Hide();
  }
}

void Chef::Add() {
  if (engine::GameObject* node = model.Get()) PlayAppearAnimation(node->GetTransform());
}

// The values applied are the level-2 ones whatever `level` says, so another call would only raise
// the number and replay the pop.
void Chef::Upgrade() {
  ++level;
  if (engine::GameObject* look = modelLevel1.Get()) look->SetActive(false);
  engine::GameObject* look = modelLevel2.Get();
  if (look != nullptr) look->SetActive(true);
  if (Moveable* legs = moveable.Get()) {
    // Searched after the activation: only an active look's animator is found.
    legs->animator = look != nullptr ? look->GetComponentInChildren<engine::Animator>() : nullptr;
    legs->moveSpeed = moveSpeed;
  }
  takeOrderDuration = takeOrderDurationLevel2;
  Add();
}

// The pop is registered on the model's transform, so it is stopped through that node and not
// through the chef.
void Chef::OnDestroy() {
  if (engine::GameObject* node = model.Get()) {
    GetWorld().GetSystem<engine::TweenSystem>().Kill(node->GetTransform());
  }
}

}  // namespace simulation
