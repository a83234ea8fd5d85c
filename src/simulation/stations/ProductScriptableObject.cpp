/*
 * Turns a product definition into a shared asset: name, price, image and a recipe for its model.
 * The materials are prepared once, then a build function is stored with what it needs; each run of
 * it gives one root object a Product component and a tree of mesh parts.
 */
#include "simulation/stations/ProductScriptableObject.h"

#include <vector>

#include "content/ProductDefinition.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "simulation/stations/Product.h"

namespace simulation {

std::shared_ptr<const ProductScriptableObject> ProductScriptableObject::FromDefinition(
    const content::ProductDefinition& definition) {
  // Materials are immutable and shared by every copy, so they are made once here.
  std::vector<engine::SharedMaterial> materials;
  for (const content::SceneryPiece& piece : definition.model) {
    materials.push_back(engine::Material::Create(piece.colorName, piece.color));
  }
  auto asset = std::make_shared<ProductScriptableObject>();
  asset->name = definition.name;
  asset->price = definition.price;
  asset->productImage = definition.image.empty()
                            ? engine::Sprite::Solid(definition.imageColor)
                            : engine::Sprite::Image(definition.image, definition.imageColor);
  asset->prefab.name = definition.name;
  // Both lists are held by value, so the prefab can be built after the definition is gone. There
  // is one material per piece in the same order, which is what lets index i pair them below.
  asset->prefab.build = [pieces = definition.model,
                         materials = std::move(materials)](engine::GameObject& root) {
    engine::World& world = root.GetWorld();
    root.AddComponent<Product>();
    // The parts hang under this child, so their authored positions, rotations and scales are
    // relative to it.
    engine::GameObject& model = world.CreateObject("Model", &root.GetTransform());
    for (size_t i = 0; i < pieces.size(); ++i) {
      const content::SceneryPiece& piece = pieces[i];
      engine::GameObject& part = world.CreateObject(piece.name, &model.GetTransform());
      part.GetTransform().SetLocalPosition(piece.position);
      part.GetTransform().SetLocalEulerAngles(piece.rotation);
      part.GetTransform().SetLocalScale(piece.scale);
      part.AddComponent<engine::MeshRenderer>(piece.mesh, materials[i]);
    }
  };
  return asset;
}

}  // namespace simulation
