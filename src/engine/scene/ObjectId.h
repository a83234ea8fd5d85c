#pragma once
// A generational handle: a slot index and the generation the slot had when the handle was
// made. Index 0 is never used, so a zero id means "none". A slot's generation moves on when
// its object is freed, so a stale id never resolves to whatever reuses the slot.
#include <cstdint>

namespace engine {

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;

  bool IsNone() const { return index == 0; }
  friend bool operator==(ObjectId, ObjectId) = default;
};

}  // namespace engine
