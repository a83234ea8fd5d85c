/*
 * Looks up a key's printable name by using its enum value as an index into a table that must stay
 * in enum order.
 */
#include "engine/input/Key.h"

#include <cstddef>
#include <iterator>

namespace engine {
namespace {

// clang-format off
constexpr const char* kNames[] = {
    "Space", "Escape", "Enter", "Tab", "Backspace", "Alt", "Shift", "Control", "F11",
    "Left", "Right", "Up", "Down",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
};
// clang-format on
static_assert(std::size(kNames) == kKeyCount, "one name per key");

}  // namespace

const char* KeyName(Key key) {
  // The size assert cannot catch two swapped names; Key::Count itself is 49 and gives "?".
  const auto index = static_cast<size_t>(key);
  return index < std::size(kNames) ? kNames[index] : "?";
}

}  // namespace engine
