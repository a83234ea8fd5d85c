/*
 * Builds a small world from a seed, steps it once and hashes it, to check that equal inputs repeat
 * the hash and a changed seed or position does not.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/scene/WorldHash.h"

namespace {

uint64_t HashAfter(uint64_t seed, float nudge) {
  engine::World world(seed);
  engine::GameObject& a = world.CreateObject("a");
  world.CreateObject("b", &a.GetTransform());
  // Mixing a seeded draw with the nudge lets both arguments reach the hashed state.
  a.GetTransform().SetLocalPosition(engine::Vec3(world.GetRandom().Range(0.0f, 1.0f) + nudge));
  world.Step();
  return engine::HashWorld(world);
}

TEST(WorldHash, SameStateSameHashAnyChangeAnother) {
  EXPECT_EQ(HashAfter(1, 0.0f), HashAfter(1, 0.0f));
  EXPECT_NE(HashAfter(1, 0.0f), HashAfter(2, 0.0f));
  // A millionth survives the float addition: just below 1, neighbouring floats lie about 6e-8
  // apart.
  EXPECT_NE(HashAfter(1, 0.0f), HashAfter(1, 1e-6f));
}

}  // namespace
