#pragma once
// A left click at a screen point (engine pixels, origin bottom-left), or a key, pushed into
// SDL's queue as the events a real one makes, for the runner to deliver on its next frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "platform/sdl/WindowRunner.h"

namespace testing_support {

inline void PushSdlClick(platform::sdl::WindowRunner& runner, engine::Vec2 screen) {
  const engine::Vec2 at = runner.Input().ToWindow(screen);
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.windowID = SDL_GetWindowID(runner.GetWindow().Handle());
    event.button.x = static_cast<int>(at.x);
    event.button.y = static_cast<int>(at.y);
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }
}

// A press and release of a key, as SDL's queue carries them.
inline void PushSdlKey(platform::sdl::WindowRunner& runner, SDL_Keycode key) {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event event{};
    event.type = type;
    event.key.windowID = SDL_GetWindowID(runner.GetWindow().Handle());
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }
}

}  // namespace testing_support
