#pragma once
// What a particle effect emits and how its particles move: the tuning a template or content
// file sets. ParticleEffect::SetSettings corrects out-of-range values with an error line.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {

// Where particles start and which way they set off, in the effect object's own axes.
enum class EmitterShape : uint8_t {
  Point,   // from the centre, in any direction
  Cone,    // from a disc of `radius` across the object's x-z plane, within `coneAngle` of its +y
  Sphere,  // from inside a ball of `radius`, straight outward
};

// Most particles one effect may hold; `maxParticles` above it is cut down to it.
inline constexpr int kMaxParticlesPerEffect = 512;

struct ParticleSettings {
  // Emission.
  float rate = 10.0f;     // particles per second while playing
  int burstCount = 0;     // particles at once at the start of each cycle
  float duration = 1.0f;  // seconds of one cycle: one-shots stop emitting after it
  bool looping = true;
  bool playOnAwake = true;  // starts playing before its first frame (Start)
  // Destroys the effect's object once it has played, stopped and its last particle died: a
  // fire-and-forget effect (a payment puff, a tap ring) then cleans up after itself.
  bool destroyWhenDone = false;
  int maxParticles = 64;

  // Each particle.
  float lifetime = 1.0f;           // seconds
  float lifetimeVariation = 0.0f;  // 0..1: a lifetime is scaled by a random [1 - v, 1]
  float startSpeed = 1.0f;         // world units per second
  float speedVariation = 0.0f;     // 0..1: a speed is scaled by a random [1 - v, 1]
  float startSize = 0.2f;          // world units across, over its life to endSize
  float endSize = 0.2f;
  Color startColor = Color::White();  // over its life to endColor
  Color endColor = Color::White();
  // World-space acceleration: (0, -9.8, 0) falls, a small +y drifts up like smoke.
  Vec3 gravity{0.0f};

  EmitterShape shape = EmitterShape::Cone;
  float radius = 0.0f;      // world units
  float coneAngle = 20.0f;  // degrees from the axis, 0..90
};

}  // namespace engine
