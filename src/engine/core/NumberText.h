#pragma once
// The one way a number is shown to the player (coins, prices, rewards, popups, price boards),
// so it always fits the narrow labels it sits in: exact up to 9999, then three significant
// figures and a unit, "12.3K", "45.6M", "789B", "1.2T" (trailing zeros dropped: "1M", "10K").
// The digits are cut, never rounded up: 999,999 shows "999K", not "1000K" or "1M", and a
// balance never reads as more than the player has. Negative numbers carry a leading "-".
#include <cstdint>
#include <string>

namespace engine {

std::string FormatNumber(int64_t value);

}  // namespace engine
