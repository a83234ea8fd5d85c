#pragma once
// One finger on the screen, as input handlers see it. The window feeds the mouse as a
// finger too. Positions are screen pixels, origin at the bottom-left corner, y up.
#include "engine/core/Math.h"

namespace engine {

struct Finger {
  int id = 0;
  Vec2 screenPosition{0.0f};
  Vec2 startScreenPosition{0.0f};
  // Movement since this finger's previous event.
  Vec2 delta{0.0f};
  // Real seconds since it went down, as the frames count them.
  float age = 0.0f;
  // It went down on a UI element that catches input; stays set for the finger's whole life.
  bool isOverUi = false;
  // It has moved further from where it went down than a tap allows: it is a drag now.
  bool isDragging = false;
  // It ended without being lifted (the page was hidden, the system took the touch): the
  // finger-up handlers hear it with this set, and it is never a tap.
  bool isCancelled = false;
};

}  // namespace engine
