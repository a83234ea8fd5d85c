#pragma once
// One product kind, authored in content/products.json and never changed at run time. Kinds
// are shared (ProductKind) and compared by address: a machine and an order match when they
// point at the same kind.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/Prefab.h"

namespace content {
struct ProductDefinition;
}

namespace simulation {

struct ProductScriptableObject {
  std::string name;
  // Its copies carry a Product component on the root.
  engine::Prefab prefab;
  // Coins for one, before the income upgrade.
  int32_t price = 0;
  // Shown in a customer's order bubble.
  engine::Sprite productImage;

  // The kind content describes: its template builds the authored look under a Product root.
  static std::shared_ptr<const ProductScriptableObject> FromDefinition(
      const content::ProductDefinition& definition);
};

using ProductKind = std::shared_ptr<const ProductScriptableObject>;

}  // namespace simulation
