#pragma once
// A made product on its way from a machine to a customer's hands. When it is destroyed its
// animations stop where they are, uncompleted.
#include "engine/scene/Component.h"
#include "simulation/products/ProductScriptableObject.h"

namespace engine {
class Transform;
}

namespace simulation {

class Product : public engine::Component {
 public:
  // Height of the hop into a holder, in the parent's units.
  static constexpr float kJumpPower = 0.5f;

  void SetData(ProductKind value) { data = std::move(value); }
  const ProductKind& Data() const { return data; }
  // Re-parents, keeping the world position.
  void SetParent(engine::Transform* parent);
  // Hops onto the parent's origin in `duration` seconds of game time.
  void Jump(float duration);

  void OnDestroy() override;

 private:
  ProductKind data;
};

}  // namespace simulation
