#include "engine/core/Random.h"

#include <utility>

namespace engine {
namespace {

uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// 24 bits fill a float's mantissa exactly, so every step is representable.
constexpr uint32_t kUnitSteps = (1u << 24) - 1u;

}  // namespace

Random::Random(uint64_t seed) { Seed(seed); }

void Random::Seed(uint64_t seed) {
  uint64_t x = seed;
  const uint64_t a = SplitMix64(x);
  const uint64_t b = SplitMix64(x);
  state[0] = static_cast<uint32_t>(a);
  state[1] = static_cast<uint32_t>(a >> 32);
  state[2] = static_cast<uint32_t>(b);
  state[3] = static_cast<uint32_t>(b >> 32);
  if ((state[0] | state[1] | state[2] | state[3]) == 0) state[0] = 1;  // all-zero never moves
}

uint32_t Random::NextUInt() {
  const uint32_t result = Rotl(state[1] * 5u, 7) * 9u;
  const uint32_t t = state[1] << 9;
  state[2] ^= state[0];
  state[3] ^= state[1];
  state[1] ^= state[2];
  state[0] ^= state[3];
  state[2] ^= t;
  state[3] = Rotl(state[3], 11);
  return result;
}

float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  const uint32_t step = NextUInt() >> 8;  // 0 .. kUnitSteps
  const float unit = static_cast<float>(step) / static_cast<float>(kUnitSteps);
  // Lerp written so unit == 1 lands on max exactly.
  return unit >= 1.0f ? max : min + (max - min) * unit;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection keeps every value equally likely.
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t draw = NextUInt();
  while (draw >= limit) draw = NextUInt();
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

Vec2 Random::InsideUnitCircle() {
  // Rejection from the square rather than the polar form: no sin or cos, whose last bits differ
  // between standard libraries, so the point is the same on every target. About 1.27 tries on
  // average; bounded so a broken generator cannot hang the game.
  for (int attempt = 0; attempt < 64; ++attempt) {
    // Two statements: the order of a call's arguments differs between compilers.
    const float x = Range(-1.0f, 1.0f);
    const float y = Range(-1.0f, 1.0f);
    const Vec2 p(x, y);
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
  return Vec2(0.0f);
}

uint64_t Random::StateHash() const {
  return (uint64_t{state[0]} << 32 | state[1]) ^ ((uint64_t{state[2]} << 32 | state[3]) * 31u);
}

}  // namespace engine
