/*
 * Stores a label's font size only when it is finite and above zero.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

void Text::SetFontSize(float size) {
  // Infinity would pass the comparison alone, hence the separate finite test.
  if (!std::isfinite(size) || !(size > 0.0f)) {
    LogError("Text::SetFontSize: the size must be positive, got " + std::to_string(size) +
             " on \"" + GetGameObject().Name() + "\"; keeping " + std::to_string(fontSize));
    return;
  }
  fontSize = size;
}

}  // namespace engine
