#pragma once
// A drop shadow under the Image or Text on the same object: the backend draws a copy in the
// shadow colour, moved by the offset, before the graphic itself.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Shadow : public Component {
 public:
  Vec4 color{0.0f, 0.0f, 0.0f, 0.5f};
  // In canvas units; down and to the right by default.
  Vec2 offset{2.0f, -2.0f};
};

}  // namespace engine
