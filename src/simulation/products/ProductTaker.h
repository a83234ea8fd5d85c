#pragma once
// The agent's hands: the product it carries and the node the product hangs under.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "simulation/products/Product.h"

namespace simulation {

class ProductTaker : public engine::Component {
 public:
  // Where a carried product hangs; the agent's own object when none is set.
  void SetProductHolder(engine::GameObject* holder) { productHolder = holder; }
  engine::GameObject* ProductHolder() const { return productHolder.Get(); }

  // Takes the product into the holder: re-parented where it stands, then a hop onto the
  // holder's origin in `duration` seconds.
  void Take(Product* product, float duration);
  void SetProduct(Product* value) { product = value; }
  // The carried product, or nullptr (also once it is being destroyed).
  Product* GetProduct() const;
  // Forgets the product; its object stays where it is.
  void RemoveProduct() { product.Reset(); }

 private:
  engine::Ref<engine::GameObject> productHolder;
  engine::Ref<Product> product;
};

}  // namespace simulation
