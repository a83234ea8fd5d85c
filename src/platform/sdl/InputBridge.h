#pragma once
// Turns SDL events into the engine's input events. Positions become the engine's screen
// pixels: drawable pixels (what the renderer draws into and engine::Display holds), origin at
// the bottom-left, y up. SDL reports the mouse in window units, top-left origin, so x and y
// are scaled by drawable / window size and y is flipped; touch comes normalised to [0, 1].
//
// The mouse is finger 0 while its left button is held. Touch fingers get ids from
// kFirstTouchFinger up, the lowest free one first, so they never clash with the mouse. SDL's
// synthetic copies (touch as mouse, mouse as touch) are ignored so nothing arrives twice.
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

union SDL_Event;

namespace engine {
class InputSystem;
}

namespace platform::sdl {

class InputBridge {
 public:
  static constexpr int kMouseFinger = 0;
  static constexpr int kFirstTouchFinger = 1;

  // The window in SDL's window units and its drawable in pixels; sizes that are not positive
  // are ignored.
  void SetWindowSize(engine::Vec2 windowUnits, engine::Vec2 drawablePixels);

  // Queues what the event means on `input`; returns whether it was an input event it used.
  bool Handle(const SDL_Event& event, engine::InputSystem& input);

  // A window position (SDL units, top-left origin) in engine screen pixels.
  engine::Vec2 ToScreen(engine::Vec2 windowPosition) const;
  // The inverse, for scripted clicks at a known screen point.
  engine::Vec2 ToWindow(engine::Vec2 screen) const;

  // Lifts every finger that is down, e.g. when the window loses focus mid-press.
  void ReleaseAll(engine::InputSystem& input);

 private:
  struct Touch {
    long long touchId = 0;
    long long fingerId = 0;
    int engineId = 0;
    engine::Vec2 last{0.0f};
  };

  int FindTouch(long long touchId, long long fingerId) const;
  int FreeTouchId() const;

  engine::Vec2 windowSize{540.0f, 960.0f};
  engine::Vec2 drawableSize{540.0f, 960.0f};
  bool mouseDown = false;
  engine::Vec2 mouseLast{0.0f};
  std::vector<Touch> touches;
};

// The engine key for an SDL keycode, or nothing for keys the game does not read.
std::optional<engine::Key> MapKey(int sdlKeycode);

}  // namespace platform::sdl
