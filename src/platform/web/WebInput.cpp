/*
 * Turns mouse and touch events in CSS pixels into the engine's finger events in drawable pixels,
 * with y growing upwards. The mouse acts as one finger with an id of its own, and each touch gets
 * a small finger id that it keeps until it ends. The held presses are remembered here, so moves
 * and releases without a known press are ignored. SetCanvasSize has to be kept current, since
 * every position is scaled by it.
 */
#include "platform/web/WebInput.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/input/InputSystem.h"

namespace platform::web {

using engine::Key;
using engine::Vec2;

// A size with an empty side is ignored, which keeps zero out of the divisions below.
void WebInput::SetCanvasSize(Vec2 css, Vec2 drawablePixels) {
  if (css.x > 0.0f && css.y > 0.0f) cssSize = css;
  if (drawablePixels.x > 0.0f && drawablePixels.y > 0.0f) drawableSize = drawablePixels;
}

// With a 400 x 800 canvas drawn at 800 x 1600, CSS (100, 200) becomes (200, 1200); ToCss takes
// that back to (100, 200).
Vec2 WebInput::ToScreen(Vec2 css) const {
  const Vec2 scale = drawableSize / cssSize;
  return Vec2(css.x * scale.x, drawableSize.y - css.y * scale.y);
}

Vec2 WebInput::ToCss(Vec2 screen) const {
  const Vec2 scale = cssSize / drawableSize;
  return Vec2(screen.x * scale.x, (drawableSize.y - screen.y) * scale.y);
}

void WebInput::MouseDown(int button, Vec2 css, engine::InputSystem& input) {
  if (button != 0 || mouseDown) return;  // a second down without an up keeps the first press
  mouseDown = true;
  mouseLast = ToScreen(css);
  input.QueueFingerDown(kMouseFinger, mouseLast);
}

void WebInput::MouseMove(Vec2 css, engine::InputSystem& input) {
  // Without a press this is mere hovering, which a finger cannot do.
  if (!mouseDown) return;
  mouseLast = ToScreen(css);
  input.QueueFingerMove(kMouseFinger, mouseLast);
}

void WebInput::MouseUp(int button, Vec2 css, engine::InputSystem& input) {
  if (button != 0 || !mouseDown) return;
  mouseDown = false;
  mouseLast = ToScreen(css);
  input.QueueFingerUp(kMouseFinger, mouseLast);
}

// Finds the lowest id not held: if the first of two fingers lifts, the next touch takes the first
// id again while the other keeps its own.
int WebInput::FreeFinger() const {
  for (int id = kFirstTouchFinger;; ++id) {
    const bool used =
        std::any_of(touches.begin(), touches.end(), [id](const Active& t) { return t.finger == id; });
    if (!used) return id;
  }
}

void WebInput::Touch(TouchPhase phase, const std::vector<TouchPoint>& changed,
                     engine::InputSystem& input) {
  for (const TouchPoint& point : changed) {
    const Vec2 screen = ToScreen(point.css);
    auto it = std::find_if(touches.begin(), touches.end(), [&](const Active& t) {
      return t.identifier == point.identifier;
    });
    if (phase == TouchPhase::Start) {
      if (it != touches.end()) continue;  // already down: a repeated start changes nothing
      const int finger = FreeFinger();
      touches.push_back(Active{point.identifier, finger, screen});
      input.QueueFingerDown(finger, screen);
    } else if (it == touches.end()) {
      continue;  // a touch that began before the page listened
    } else if (phase == TouchPhase::Move) {
      // A move event can repeat a position; only a real change is passed on.
      if (it->last == screen) continue;
      it->last = screen;
      input.QueueFingerMove(it->finger, screen);
    } else if (phase == TouchPhase::Cancel) {
      input.QueueFingerCancel(it->finger);
      // Erasing invalidates the iterator, so the finger is read before it and each point does its
      // own search.
      touches.erase(it);
    } else {
      input.QueueFingerUp(it->finger, screen);
      touches.erase(it);
    }
  }
}

// Cancels every held press and forgets it, so a late mouse up or touch end finds nothing and
// queues nothing.
void WebInput::ReleaseAll(engine::InputSystem& input) {
  if (mouseDown) {
    mouseDown = false;
    input.QueueFingerCancel(kMouseFinger);
  }
  for (const Active& touch : touches) input.QueueFingerCancel(touch.finger);
  touches.clear();
}

// Letters and digits are found by offset, so "KeyD" is Key::A plus 3; this needs both runs of
// engine::Key to be consecutive. No result leaves the key to the browser.
std::optional<Key> MapKeyCode(std::string_view code) {
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') {
    return static_cast<Key>(static_cast<int>(Key::A) + (code[3] - 'A'));
  }
  if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9') {
    return static_cast<Key>(static_cast<int>(Key::Digit0) + (code[5] - '0'));
  }
  // The size must equal the number of rows: a larger one would add empty names, which match an
  // empty code.
  static constexpr std::array<std::pair<std::string_view, Key>, 17> kNamed = {{
      {"Space", Key::Space},         {"Escape", Key::Escape},       {"Enter", Key::Enter},
      {"NumpadEnter", Key::Enter},   {"Tab", Key::Tab},             {"Backspace", Key::Backspace},
      {"AltLeft", Key::Alt},         {"AltRight", Key::Alt},        {"ShiftLeft", Key::Shift},
      {"ShiftRight", Key::Shift},    {"ControlLeft", Key::Control}, {"ControlRight", Key::Control},
      {"F11", Key::F11},             {"ArrowLeft", Key::Left},      {"ArrowRight", Key::Right},
      {"ArrowUp", Key::Up},          {"ArrowDown", Key::Down},
  }};
  for (const auto& [name, key] : kNamed) {
    if (name == code) return key;
  }
  return std::nullopt;
}

}  // namespace platform::web
