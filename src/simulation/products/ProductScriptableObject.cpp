/*
 * Makes a shared product kind from its content definition: plain values are copied, and the look
 * becomes a build function that runs later on a copy's root.
 */
#include "simulation/products/ProductScriptableObject.h"

#include "content/ProductDefinition.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "simulation/products/PieceModel.h"
#include "simulation/products/Product.h"

namespace simulation {

std::shared_ptr<const ProductScriptableObject> ProductScriptableObject::FromDefinition(
    const content::ProductDefinition& definition) {
  auto asset = std::make_shared<ProductScriptableObject>();
  asset->name = definition.name;
  asset->price = definition.price;
  asset->productImage = definition.image.empty()
                            ? engine::Sprite::Solid(definition.imageColor)
                            : engine::Sprite::Image(definition.image, definition.imageColor);
  asset->prefab.name = definition.name;
  // The model is captured by value, so its materials are made here once and not per copy. The
  // Product added has a null kind until SetData is called.
  asset->prefab.build = [model = PieceModel(definition.model)](engine::GameObject& root) {
    root.AddComponent<Product>();
    model.Build(root.GetWorld().CreateObject("Model", &root.GetTransform()));
  };
  return asset;
}

}  // namespace simulation
