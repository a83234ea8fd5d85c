#pragma once
// How a surface looks: a colour, optionally an image from content, lit or flat. Materials are
// immutable and shared: every renderer of a template points at the same one, the draw list
// groups by it, and changing a look is swapping the pointer (MeshRenderer::SetMaterial).
// Per-object variation without a new material is the renderer's tint.
#include <memory>
#include <string>

#include "engine/render/Color.h"

namespace engine {

struct Material;
using SharedMaterial = std::shared_ptr<const Material>;

struct Material {
  std::string name;  // for logs and content references
  Color color = Color::White();
  std::string image;  // content image multiplied by the colour; empty for a plain colour
  bool lit = true;    // false for effects and signs that should not darken in shade

  static SharedMaterial Create(std::string name, Color color, bool lit = true);
  // Opaque white, lit: what a renderer shows when it was given no material.
  static const SharedMaterial& Default();
};

}  // namespace engine
