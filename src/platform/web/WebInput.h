#pragma once
// Turns a page's pointer and key events into the engine's input. The browser reports
// positions in CSS pixels from the canvas's top-left corner; the engine wants drawable pixels
// (CSS pixels times devicePixelRatio) from the bottom-left, y up.
//
// The mouse is finger 0 while its main button is held; touches are fingers 1 and up, the
// lowest free one first, mapped from the browser's touch identifiers, so two fingers never
// share an id and the mouse never clashes with a touch. Kept free of emscripten so its rules
// are tested on every build.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace engine {
class InputSystem;
}

namespace platform::web {

enum class TouchPhase { Start, Move, End, Cancel };

struct TouchPoint {
  long identifier = 0;  // the browser's Touch.identifier
  engine::Vec2 css{0.0f};
};

class WebInput {
 public:
  static constexpr int kMouseFinger = 0;
  static constexpr int kFirstTouchFinger = 1;

  // The canvas in CSS pixels and in drawable pixels; sizes that are not positive are ignored.
  void SetCanvasSize(engine::Vec2 cssSize, engine::Vec2 drawablePixels);
  // A CSS position on the canvas (top-left origin) in engine screen pixels.
  engine::Vec2 ToScreen(engine::Vec2 css) const;
  // The inverse, for tools that tap a known screen point.
  engine::Vec2 ToCss(engine::Vec2 screen) const;

  // `button` is MouseEvent.button: 0 is the main one, the only one the game reads.
  void MouseDown(int button, engine::Vec2 css, engine::InputSystem& input);
  void MouseMove(engine::Vec2 css, engine::InputSystem& input);
  void MouseUp(int button, engine::Vec2 css, engine::InputSystem& input);
  // The touches whose state changed in one event; a cancelled touch ends without a tap.
  void Touch(TouchPhase phase, const std::vector<TouchPoint>& changed,
             engine::InputSystem& input);
  // Cancels every finger that is down (no tap, no press): the page was hidden or lost the
  // focus mid-press.
  void ReleaseAll(engine::InputSystem& input);

  int FingersDown() const { return static_cast<int>(touches.size()) + (mouseDown ? 1 : 0); }

 private:
  struct Active {
    long identifier = 0;
    int finger = 0;
    engine::Vec2 last{0.0f};
  };
  int FreeFinger() const;

  engine::Vec2 cssSize{540.0f, 960.0f};
  engine::Vec2 drawableSize{540.0f, 960.0f};
  bool mouseDown = false;
  engine::Vec2 mouseLast{0.0f};
  std::vector<Active> touches;
};

// The engine key for a KeyboardEvent.code ("KeyA", "Digit1", "Space", "ArrowLeft", ...), or
// nothing for keys the game does not read.
std::optional<engine::Key> MapKeyCode(std::string_view code);

}  // namespace platform::web
