#pragma once
// A text label on the UI. The backend lays the string out inside the object's rect.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Where the text sits inside its rect.
// clang-format off
enum class TextAlignment : uint8_t {
  TopLeft,    Top,    TopRight,
  Left,       Center, Right,
  BottomLeft, Bottom, BottomRight,
};
// clang-format on

class Text : public Component {
 public:
  static constexpr float kDefaultFontSize = 36.0f;

  std::string text;
  Vec4 color{1.0f};
  TextAlignment alignment = TextAlignment::Center;
  // Labels usually sit on a button's image; they let the finger through to it by default.
  bool catchesInput = false;

  // In canvas units.
  float FontSize() const { return fontSize; }
  // Refuses, with an error line, a size that is not positive.
  void SetFontSize(float size);

 private:
  float fontSize = kDefaultFontSize;
};

}  // namespace engine
