#pragma once
// Frame time as the world sees it. Only World::Step moves it; nothing reads the system clock.
#include <cstdint>

namespace engine {

// The step headless runs use unless told otherwise.
inline constexpr float kFixedStep = 1.0f / 60.0f;

class Time {
 public:
  // Game time since the previous frame: real delta times the time scale.
  float DeltaTime() const { return deltaTime; }
  // Real time since the previous frame, ignoring the time scale.
  float RealDeltaTime() const { return realDeltaTime; }
  double Clock() const { return clock; }
  double RealClock() const { return realClock; }
  float TimeScale() const { return timeScale; }
  // Frames stepped so far; 1 during the first Step.
  uint64_t FrameCount() const { return frameCount; }

 private:
  friend class World;
  float deltaTime = 0.0f;
  float realDeltaTime = 0.0f;
  double clock = 0.0;
  double realClock = 0.0;
  float timeScale = 1.0f;
  uint64_t frameCount = 0;
};

}  // namespace engine
