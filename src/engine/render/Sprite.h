#pragma once
// A 2D picture: a named image from content, which the backend resolves and loads, or a solid
// colour when there is no image. The colour tints an image and fills a solid sprite.
#include <string>
#include <utility>

#include "engine/render/Color.h"

namespace engine {

struct Sprite {
  std::string image;  // content name; empty for a solid colour
  Color color = Color::White();

  static Sprite Solid(Color color) { return Sprite{{}, color}; }
  static Sprite Image(std::string name, Color tint = Color::White()) {
    return Sprite{std::move(name), tint};
  }

  bool IsSolid() const { return image.empty(); }
  friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace engine
