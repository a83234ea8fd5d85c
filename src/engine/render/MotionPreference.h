#pragma once
// Whether the player asked for less motion: the game's own setting, or the system's (a
// browser's prefers-reduced-motion). Bursts of particles emit nothing, cameras cut instead of
// gliding and shakes are left out; what the player moves by hand still moves.
#include "engine/scene/WorldSystem.h"

namespace engine {

struct MotionPreference : public WorldSystem {
  bool setting = false;  // the player's own choice, saved with the game
  bool system = false;   // the platform's accessibility setting

  bool Reduced() const { return setting || system; }
};

}  // namespace engine
