#pragma once
// One static box, slab or post of a level's scene: a primitive mesh in a palette colour.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/PrimitiveMesh.h"

namespace content {

struct SceneryPiece {
  std::string name;
  engine::PrimitiveMesh mesh = engine::PrimitiveMesh::Box;
  std::string colorName;
  engine::Color color;
  engine::Vec3 position{0.0f};
  engine::Vec3 rotation{0.0f};  // Euler degrees
  engine::Vec3 scale{1.0f};
};

}  // namespace content
