#include "engine/core/NumberText.h"

#include <array>

namespace engine {

namespace {

// One unit per factor of a thousand; int64 reaches 9.2 quintillion, so the last is "Qi".
constexpr std::array<const char*, 6> kUnits{"K", "M", "B", "T", "Qa", "Qi"};
constexpr uint64_t kExactUpTo = 9999;

}  // namespace

std::string FormatNumber(int64_t value) {
  // The magnitude in unsigned arithmetic, so the most negative int64 has one too.
  const uint64_t magnitude =
      value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const std::string sign = value < 0 ? "-" : "";
  if (magnitude <= kExactUpTo) return sign + std::to_string(magnitude);

  size_t unit = 0;
  uint64_t scale = 1000;  // the unit's size
  while (unit + 1 < kUnits.size() && magnitude / scale >= 1000) {
    scale *= 1000;
    ++unit;
  }
  const uint64_t whole = magnitude / scale;  // 1 to 999 (10 and up for "K")
  const int wholeDigits = whole >= 100 ? 3 : whole >= 10 ? 2 : 1;
  // The figures after the point: three significant in all, truncated.
  uint64_t fraction = 0;
  int fractionDigits = 3 - wholeDigits;
  if (fractionDigits > 0) {
    const uint64_t step = scale / (fractionDigits == 2 ? 100 : 10);
    fraction = (magnitude % scale) / step;
  }
  while (fractionDigits > 0 && fraction % 10 == 0) {
    fraction /= 10;
    --fractionDigits;
  }
  std::string text = sign + std::to_string(whole);
  if (fractionDigits > 0) {
    std::string digits = std::to_string(fraction);
    digits.insert(0, static_cast<size_t>(fractionDigits) - digits.size(), '0');
    text += "." + digits;
  }
  return text + kUnits[unit];
}

}  // namespace engine
