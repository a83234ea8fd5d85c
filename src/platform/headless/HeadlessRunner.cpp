/*
 * Advances the world by the same delta options.frames times; zero frames leaves it untouched.
 */
#include "platform/headless/HeadlessRunner.h"

#include "engine/scene/World.h"

namespace platform {

void RunHeadless(engine::World& world, const HeadlessOptions& options) {
  for (uint64_t frame = 0; frame < options.frames; ++frame) world.Step(options.step);
}

}  // namespace platform
