#pragma once
// One product kind as content/products.json authors it: its price, its bubble picture and the
// pieces its model is made of (in the product's own space).
#include <cstdint>
#include <string>
#include <vector>

#include "content/SceneryPiece.h"
#include "engine/render/Color.h"

namespace content {

struct ProductDefinition {
  std::string name;
  int32_t price = 0;
  std::string image;  // content image for the bubble; empty for a plain colour
  std::string imageColorName;
  engine::Color imageColor;
  std::vector<SceneryPiece> model;
};

}  // namespace content
