#pragma once
// The token a subscription to the input system returns; give it back to unsubscribe. Zero
// means none.
#include <cstdint>

namespace engine {

struct InputSubscription {
  uint64_t id = 0;

  bool IsNone() const { return id == 0; }
  friend bool operator==(InputSubscription, InputSubscription) = default;
};

}  // namespace engine
