#pragma once
// What one customer wants: a product kind and how many (always 1 here).
#include "simulation/products/ProductScriptableObject.h"

namespace simulation {

struct Order {
  Order() = default;
  Order(ProductKind product, int amount) : product(std::move(product)), amount(amount) {}

  ProductKind product;
  int amount = 0;
};

}  // namespace simulation
