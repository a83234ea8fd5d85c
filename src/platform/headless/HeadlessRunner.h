#pragma once
// The null backend: no window, no clock of its own. It steps the world a given number of
// frames at a fixed delta, which is what tests, tools and balance runs need.
#include <cstdint>

#include "engine/core/Time.h"

namespace engine {
class World;
}

namespace platform {

struct HeadlessOptions {
  uint64_t frames = 600;
  float step = engine::kFixedStep;
};

void RunHeadless(engine::World& world, const HeadlessOptions& options);

}  // namespace platform
