#pragma once
// The station that makes one product kind. The chef at the head of its line starts it; it works
// (smoke, shaking) while the chef's bar fills, then the chef takes the product and stops it, and
// the line moves up. Two levels, each with its own look and time per product.
#include "engine/render/Animator.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "simulation/products/Product.h"
#include "simulation/products/ProductScriptableObject.h"
#include "simulation/stations/Queue.h"

namespace simulation {

class MachineUser;

class Machine : public engine::Component {
 public:
  // Authored by the template.
  float waitingTime = 5.0f;  // seconds per product at normal speed
  engine::Ref<engine::GameObject> productSpawnPosition;
  engine::Ref<Queue> queue;
  ProductKind product;
  int level = 1;
  engine::Ref<engine::GameObject> model;  // what the pop scales
  engine::Ref<engine::GameObject> modelLevel1;
  engine::Ref<engine::ParticleEffect> smokeLevel1;
  engine::Ref<engine::GameObject> modelLevel2;
  engine::Ref<engine::ParticleEffect> smokeLevel2;
  float waitingTimeLevel2 = 5.0f;
  engine::Ref<engine::Animator> animator;  // the working shake, enabled only while working

  bool IsFull() const;
  // The pop it makes right after it is built.
  void Add();
  // To level 2: the level-2 look and time per product, then the pop.
  void Upgrade();
  // The kitchen's speed, which the working animation follows.
  void SetSpeed(float value);
  // Production for the chef at the head of the line.
  void StartWorking(MachineUser& user);
  // Production is over: still, smokeless, and the line moves up.
  void Finish();
  // A new product of this machine's kind at the spawn spot.
  Product* CreateProduct();

  float Speed() const { return speed; }
  bool IsWorking() const { return isWorking; }

  void OnDestroy() override;

 private:
  float speed = 1.0f;
  bool isWorking = false;
};

}  // namespace simulation
