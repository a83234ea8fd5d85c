#pragma once
// A picture on the UI: a sprite from content tinted by a colour, or a solid colour when the
// sprite name is empty. The fill shows part of it, for progress bars and countdowns. Colours
// are sRGB channels in [0, 1] with straight alpha, as everywhere on the scene side.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ImageFill : uint8_t {
  None,        // the whole image
  Horizontal,  // a strip from one side, fillAmount of the width
  Radial360,   // a pie slice swept round the centre, fillAmount of a full turn
};

enum class HorizontalFillOrigin : uint8_t { Left, Right };
// Where the radial sweep starts, seen from the centre.
enum class RadialFillOrigin : uint8_t { Bottom, Right, Top, Left };

class Image : public Component {
 public:
  Vec4 color{1.0f};
  std::string sprite;
  ImageFill fillMethod = ImageFill::None;
  HorizontalFillOrigin horizontalOrigin = HorizontalFillOrigin::Left;
  RadialFillOrigin radialOrigin = RadialFillOrigin::Bottom;
  bool clockwise = true;
  // Whether a finger on it counts as being over the UI (and can press a button on it).
  bool catchesInput = true;

  float FillAmount() const { return fillAmount; }
  // Clamped to [0, 1]; a value that is not a number shows nothing, with an error line.
  void SetFillAmount(float amount);

 private:
  float fillAmount = 1.0f;
};

}  // namespace engine
