#pragma once
// The sounds the game cues: the director, the truck and the screens name what happened, and
// the game's sound player decides whether and how it is heard. Silent by default, so a world
// without sound (tools, tests) needs no implementation.
#include <cstddef>
#include <cstdint>

namespace simulation {

enum class Sound : uint8_t {
  Tap,
  Coin,
  Purchase,
  Refused,
  Merge,
  BoostStart,
  BoostEnd,
  TruckSegment,
  LevelFinished,
  RewardCoins,
};
inline constexpr size_t kSoundCount = 10;

class DirectorSounds {
 public:
  virtual void Cue(Sound /*sound*/) {}

 protected:
  ~DirectorSounds() = default;
};

}  // namespace simulation
