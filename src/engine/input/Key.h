#pragma once
// The keys the game and its tools read. The backend maps its own key codes onto these.
#include <cstdint>

namespace engine {

// clang-format off
enum class Key : uint8_t {
  Space, Escape, Enter, Tab, Backspace, Alt, Shift, Control, F11,
  Left, Right, Up, Down,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Count  // not a key: the number of keys
};
// clang-format on

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// For log lines; "?" for a value that is not a key.
const char* KeyName(Key key);

}  // namespace engine
