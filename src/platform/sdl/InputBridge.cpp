/*
 * Converts SDL mouse, touch and key events into calls on the engine's input queue, keeping just
 * enough state to pair a press with its release. Handle is the entry point: it converts positions
 * using the sizes from SetWindowSize, looks touches up among the held ones and translates keys
 * through MapKey. mouseDown and the touch list record which fingers the engine has been told are
 * down. ReleaseAll empties both, so a move or lift that arrives afterwards is turned away until a
 * new press.
 */
#include "platform/sdl/InputBridge.h"

#include <algorithm>

#include <SDL.h>

#include "engine/input/InputSystem.h"

namespace platform::sdl {

using engine::Key;
using engine::Vec2;

void InputBridge::SetWindowSize(Vec2 windowUnits, Vec2 drawablePixels) {
  // Keeps zero out of the divisions in ToScreen and ToWindow. The two sizes are checked
  // separately, so one can change while the other keeps its previous value.
  if (windowUnits.x > 0.0f && windowUnits.y > 0.0f) windowSize = windowUnits;
  if (drawablePixels.x > 0.0f && drawablePixels.y > 0.0f) drawableSize = drawablePixels;
}

Vec2 InputBridge::ToScreen(Vec2 windowPosition) const {
  // With a 540x960 window and a 1080x1920 drawable the scale is 2, so window point (100, 200)
  // becomes (200, 1920 - 400) = (200, 1520).
  const Vec2 scale = drawableSize / windowSize;
  return Vec2(windowPosition.x * scale.x, drawableSize.y - windowPosition.y * scale.y);
}

Vec2 InputBridge::ToWindow(Vec2 screen) const {
  // The flip happens in drawable pixels, before scaling, to undo ToScreen exactly: (200, 1520)
  // gives y = (1920 - 1520) * 0.5 = 200.
  const Vec2 scale = windowSize / drawableSize;
  return Vec2(screen.x * scale.x, (drawableSize.y - screen.y) * scale.y);
}

int InputBridge::FindTouch(long long touchId, long long fingerId) const {
  for (size_t i = 0; i < touches.size(); ++i) {
    if (touches[i].touchId == touchId && touches[i].fingerId == fingerId) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Ends because the list is finite: with ids 1 and 3 held it returns 2, with none held 1.
int InputBridge::FreeTouchId() const {
  for (int id = kFirstTouchFinger;; ++id) {
    const bool used = std::any_of(touches.begin(), touches.end(),
                                  [id](const Touch& t) { return t.engineId == id; });
    if (!used) return id;
  }
}

bool InputBridge::Handle(const SDL_Event& event, engine::InputSystem& input) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
        return false;
      }
      if (mouseDown) return true;  // a second down without an up: keep the press we have
      mouseDown = true;
      mouseLast =
          ToScreen(Vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      input.QueueFingerDown(kMouseFinger, mouseLast);
      return true;
    case SDL_MOUSEMOTION:
      // Motion without a held button is plain hovering, and no finger is down for it to move.
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) return false;
      mouseLast =
          ToScreen(Vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      input.QueueFingerMove(kMouseFinger, mouseLast);
      return true;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
          !mouseDown) {
        return false;
      }
      mouseDown = false;
      mouseLast =
          ToScreen(Vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      input.QueueFingerUp(kMouseFinger, mouseLast);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& touch = event.tfinger;
      if (touch.touchId == SDL_MOUSE_TOUCHID) return false;
      // Touch is already a fraction of the window, so only the drawable size matters: y = 0.25
      // from the top of a 960 pixel drawable is 720 from the bottom.
      const Vec2 screen(touch.x * drawableSize.x, (1.0f - touch.y) * drawableSize.y);
      const int index = FindTouch(touch.touchId, touch.fingerId);
      if (event.type == SDL_FINGERDOWN) {
        if (index >= 0) return true;  // already down: a repeated down changes nothing
        const int id = FreeTouchId();
        touches.push_back(Touch{touch.touchId, touch.fingerId, id, screen});
        input.QueueFingerDown(id, screen);
      } else if (index < 0) {
        return false;  // a finger that went down before we were listening
      } else if (event.type == SDL_FINGERMOTION) {
        touches[index].last = screen;
        input.QueueFingerMove(touches[index].engineId, screen);
      } else {
        // The lift is queued before the erase because the engine id lives in the entry; once
        // erased, that id is free for the next touch.
        input.QueueFingerUp(touches[index].engineId, screen);
        touches.erase(touches.begin() + index);
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat != 0) return true;  // the engine wants presses, not auto-repeat
      const auto key = MapKey(event.key.keysym.sym);
      if (!key) return false;
      if (event.type == SDL_KEYDOWN) {
        input.QueueKeyDown(*key);
      } else {
        input.QueueKeyUp(*key);
      }
      return true;
    }
    default:
      return false;
  }
}

void InputBridge::ReleaseAll(engine::InputSystem& input) {
  if (mouseDown) {
    mouseDown = false;
    input.QueueFingerCancel(kMouseFinger);
  }
  // Held touches end as cancels, not as ordinary lifts. With the list cleared, SDL's own later
  // lift finds no entry and is not queued a second time.
  for (const Touch& touch : touches) input.QueueFingerCancel(touch.engineId);
  touches.clear();
}

std::optional<Key> MapKey(int sdlKeycode) {
  // SDL's letter keycodes are consecutive, so the offset carries over: SDLK_c is 2 past SDLK_a and
  // gives Key::A + 2. Key must keep its letters consecutive and in the same order, and the digits
  // below likewise.
  if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z) {
    return static_cast<Key>(static_cast<int>(Key::A) + (sdlKeycode - SDLK_a));
  }
  if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9) {
    return static_cast<Key>(static_cast<int>(Key::Digit0) + (sdlKeycode - SDLK_0));
  }
  switch (sdlKeycode) {
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_LALT:
    case SDLK_RALT:
      return Key::Alt;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return Key::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return Key::Control;
    case SDLK_F11:
      return Key::F11;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    default:
      return std::nullopt;
  }
}

}  // namespace platform::sdl
