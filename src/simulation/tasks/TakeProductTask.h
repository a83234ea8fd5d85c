#pragma once
// Receives a product: on the first step the product is handed to the taker and hops into its
// holder in duration / speed seconds; the task ends when that time has run out.
#include "engine/scene/Ref.h"
#include "simulation/products/Product.h"
#include "simulation/products/ProductTaker.h"
#include "simulation/tasks/Task.h"

namespace simulation {

class TakeProductTask : public Task {
 public:
  TakeProductTask(ProductTaker* productTaker, Product* product, float duration)
      : productTaker(productTaker), product(product), duration(duration) {}

  void Execute(float speed) override;

  bool HasStarted() const { return hasStarted; }

 private:
  engine::Ref<ProductTaker> productTaker;
  engine::Ref<Product> product;
  float duration;
  bool hasStarted = false;
};

}  // namespace simulation
