/*
 * Turns authored pieces into child objects with meshes: the constructor makes one material per
 * piece, and Build, which changes nothing in the model, can then run for many parents.
 */
#include "simulation/products/PieceModel.h"

#include <utility>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace simulation {

PieceModel::PieceModel(std::vector<content::SceneryPiece> value) : pieces(std::move(value)) {
  materials.reserve(pieces.size());
  // Walks the member, because `value` has been moved from. materials[i] belongs to pieces[i], the
  // pairing Build relies on.
  for (const content::SceneryPiece& piece : pieces) {
    materials.push_back(engine::Material::Create(piece.colorName, piece.color));
  }
}

void PieceModel::Build(engine::GameObject& parent) const {
  engine::World& world = parent.GetWorld();
  for (size_t i = 0; i < pieces.size(); ++i) {
    const content::SceneryPiece& piece = pieces[i];
    engine::GameObject& part = world.CreateObject(piece.name, &parent.GetTransform());
    engine::Transform& transform = part.GetTransform();
    transform.SetLocalPosition(piece.position);
    transform.SetLocalEulerAngles(piece.rotation);
    transform.SetLocalScale(piece.scale);
    part.AddComponent<engine::MeshRenderer>(piece.mesh, materials[i]);
  }
}

}  // namespace simulation
