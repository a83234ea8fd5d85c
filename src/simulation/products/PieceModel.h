#pragma once
// A model made of primitive pieces in palette colours, as content authors looks. The
// materials are made once per template and shared by every copy.
#include <vector>

#include "content/SceneryPiece.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"

namespace simulation {

class PieceModel {
 public:
  PieceModel() = default;
  explicit PieceModel(std::vector<content::SceneryPiece> pieces);

  // One child of `parent` per piece, placed, turned and scaled as authored.
  void Build(engine::GameObject& parent) const;

  bool Empty() const { return pieces.empty(); }

 private:
  std::vector<content::SceneryPiece> pieces;
  std::vector<engine::SharedMaterial> materials;
};

}  // namespace simulation
