#pragma once
// The pop a chef or machine makes when it appears or is upgraded: up to 1.5 times its size and
// back, 0.2 s each way, on game time (never sped up by the kitchen's speed).
namespace engine {
class Transform;
}

namespace simulation {

inline constexpr float kAppearScale = 1.5f;
inline constexpr float kAppearLegSeconds = 0.2f;

// Plays the pop on `model`. A pop still running is ended first, so the two never fight over
// the scale.
void PlayAppearAnimation(engine::Transform& model);

}  // namespace simulation
