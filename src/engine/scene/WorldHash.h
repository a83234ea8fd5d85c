#pragma once
// A fingerprint of a world's state for determinism checks: the clock, the generator and every
// object's name, flags, hierarchy and local transform, bit for bit.
#include <cstdint>

namespace engine {

class World;

uint64_t HashWorld(const World& world);

}  // namespace engine
