#pragma once
// One corner of a UI triangle, in drawable pixels (origin bottom-left, y up).
#include "engine/core/Math.h"

namespace platform::gl {

struct UiVertex {
  engine::Vec2 position;
  engine::Vec2 uv;
  engine::Vec4 color;     // sRGB, straight alpha
  float textured = 0.0f;  // 1: alpha is multiplied by the atlas coverage
};

}  // namespace platform::gl
