#pragma once
// Names one tween, sequence or delayed call of a TweenSystem. Generational like ObjectId: once
// the tween has ended and been freed, its id never names another one. Index 0 means none.
#include <cstdint>

namespace engine {

struct TweenId {
  uint32_t index = 0;
  uint32_t generation = 0;

  bool IsNone() const { return index == 0; }
  friend bool operator==(TweenId, TweenId) = default;
};

}  // namespace engine
