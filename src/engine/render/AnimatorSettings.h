#pragma once
// The shape of an Animator's procedural motion. One cycle is one side-to-side sway and two
// bobs (a step each way), so a walking model waddles and a working machine shakes.
#include <string>

namespace engine {

struct AnimatorSettings {
  float bobHeight = 0.06f;   // world units lifted at the top of each bob (local y)
  float swayDegrees = 5.0f;  // largest roll to either side (about local z)
  float frequency = 1.5f;    // cycles per second at playback speed 1
  // The descendant (depth-first, first of that name) that moves; empty moves the object the
  // Animator is on. A model child keeps the motion off a root that other code walks around.
  std::string modelName;
};

}  // namespace engine
