#pragma once
// A small world that exercises the engine headless: walkers that pace a street, one that
// turns, a child that spins on LateUpdate, and a hopper driven by a routine.
#include <cstdint>
#include <string>

namespace engine {
class World;
}

namespace app {

void BuildDemoScene(engine::World& world);

struct DemoSummary {
  uint64_t seed = 0;
  uint64_t frames = 0;
  size_t objects = 0;
  double clock = 0.0;
  uint64_t hash = 0;
};

DemoSummary RunDemo(uint64_t seed, uint64_t frames);
std::string FormatSummary(const DemoSummary& summary);

}  // namespace app
