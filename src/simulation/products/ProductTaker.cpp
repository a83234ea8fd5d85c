/*
 * Tracks the product in an agent's hands, treating one that is being destroyed as no product both
 * when taking and when asked for it.
 */
#include "simulation/products/ProductTaker.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"

namespace simulation {

void ProductTaker::Take(Product* taken, float duration) {
  if (taken == nullptr || taken->IsBeingDestroyed()) {
    engine::LogError("ProductTaker \"" + GetGameObject().Name() + "\": no product to take");
    return;
  }
  engine::GameObject* holder = productHolder.Get();
  if (holder == nullptr || holder->IsBeingDestroyed()) holder = &GetGameObject();
  product = taken;
  // Parent first: Jump aims at the origin of whatever parent the product has when it is called.
  taken->SetParent(&holder->GetTransform());
  taken->Jump(duration);
}

Product* ProductTaker::GetProduct() const {
  Product* carried = product.Get();
  return carried != nullptr && !carried->IsBeingDestroyed() ? carried : nullptr;
}

}  // namespace simulation
