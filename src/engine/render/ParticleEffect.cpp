/*
 * Simulates one effect's particles in world space. Play and Stop only change the emission state;
 * Update does the work: it ages and moves what is alive, emits the burst and the steady flow,
 * advances the cycle, and may destroy the object once nothing is left. Emission ends in
 * MakeParticle, which draws from the world's shared generator, so the number and order of draws
 * there affect whatever else uses it. Settings are corrected on entry, and the later arithmetic
 * relies on their ranges.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/MotionPreference.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// One shared instance, so effects without a material of their own have the same pointer and can be
// batched together.
const SharedMaterial& DefaultParticleMaterial() {
  static const SharedMaterial fallback = Material::Create("Particle", Color::White(), false);
  return fallback;
}

// Clamps a setting into [min, max]; NaN and infinities become `fallback`.
void Fix(float& value, float min, float max, float fallback, const char* field) {
  // NaN has to be caught here, since clamping cannot bring it into range.
  if (std::isfinite(value) && value >= min && value <= max) return;
  const float fixed = std::isfinite(value) ? std::clamp(value, min, max) : fallback;
  LogError(std::string("ParticleEffect: ") + field + " " + std::to_string(value) +
           " is out of range; using " + std::to_string(fixed));
  value = fixed;
}

void Fix(int& value, int min, int max, const char* field) {
  if (value >= min && value <= max) return;
  const int fixed = std::clamp(value, min, max);
  LogError(std::string("ParticleEffect: ") + field + " " + std::to_string(value) +
           " is out of range; using " + std::to_string(fixed));
  value = fixed;
}

// Uniform over the unit sphere: height uniform in [-1, 1], then an angle round it.
Vec3 OnUnitSphere(Random& random) {
  const float y = random.Range(-1.0f, 1.0f);
  const float angle = random.Range(0.0f, kTwoPi);
  const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
  return Vec3(ring * std::cos(angle), y, ring * std::sin(angle));
}

}  // namespace

ParticleEffect::ParticleEffect() : material(DefaultParticleMaterial()) {}

// Delegates first, so the material is set before the settings are applied.
ParticleEffect::ParticleEffect(ParticleSettings value) : ParticleEffect() {
  SetSettings(std::move(value));
}

void ParticleEffect::SetSettings(ParticleSettings value) {
  constexpr float kBig = 1e6f;
  Fix(value.rate, 0.0f, kBig, 0.0f, "rate");
  Fix(value.burstCount, 0, kMaxParticlesPerEffect, "burstCount");
  Fix(value.duration, 0.0f, kBig, 1.0f, "duration");
  Fix(value.maxParticles, 0, kMaxParticlesPerEffect, "maxParticles");
  Fix(value.lifetime, 0.0f, kBig, 1.0f, "lifetime");
  Fix(value.lifetimeVariation, 0.0f, 1.0f, 0.0f, "lifetimeVariation");
  Fix(value.startSpeed, 0.0f, kBig, 0.0f, "startSpeed");
  Fix(value.speedVariation, 0.0f, 1.0f, 0.0f, "speedVariation");
  Fix(value.startSize, 0.0f, kBig, 0.0f, "startSize");
  Fix(value.endSize, 0.0f, kBig, 0.0f, "endSize");
  Fix(value.radius, 0.0f, kBig, 0.0f, "radius");
  Fix(value.coneAngle, 0.0f, 180.0f, 0.0f, "coneAngle");
  for (int axis = 0; axis < 3; ++axis) Fix(value.gravity[axis], -kBig, kBig, 0.0f, "gravity");
  // The enum's underlying type is unsigned, so only the upper end needs checking.
  if (static_cast<int>(value.shape) > static_cast<int>(EmitterShape::Sphere)) {
    LogError("ParticleEffect: shape " + std::to_string(static_cast<int>(value.shape)) +
             " is not an emitter shape; using Point");
    value.shape = EmitterShape::Point;
  }
  settings = std::move(value);
}

void ParticleEffect::SetMaterial(SharedMaterial value) {
  if (value == nullptr) {
    LogError("ParticleEffect::SetMaterial: no material given; using the default");
    value = DefaultParticleMaterial();
  }
  material = std::move(value);
}

// Restarts the cycle but leaves live particles alone. The burst is only flagged here and leaves in
// Update.
void ParticleEffect::Play() {
  if (IsBeingDestroyed()) return;
  playing = true;
  hasPlayed = true;
  cycleTime = 0.0f;
  emitDebt = 0.0f;
  burstDue = settings.burstCount > 0;
}

// hasPlayed stays set, so destroyWhenDone can still act after the last particle dies.
void ParticleEffect::Stop() {
  playing = false;
  burstDue = false;
  emitDebt = 0.0f;
}

void ParticleEffect::Start() {
  // An effect already played by hand before Start is not restarted, even if it was stopped again.
  if (settings.playOnAwake && !hasPlayed) Play();
}

void ParticleEffect::OnDisable() { Clear(); }

void ParticleEffect::Update() {
  const float dt = GetWorld().GetTime().DeltaTime();
  // Ageing comes before emission, so expired particles free their room and new ones begin at age
  // zero, unmoved.
  Age(dt);
  if (playing) {
    if (burstDue) {
      burstDue = false;
      EmitBurst();
    }
    // A one-shot emits only for what is left of its cycle.
    const float emitting =
        settings.looping ? dt : std::clamp(settings.duration - cycleTime, 0.0f, dt);
    // The fraction carries over between updates: at rate 10 and steps of 0.016 s the debt grows by
    // 0.16, so the seventh update reaches 1.12, emits one and keeps 0.12.
    emitDebt += settings.rate * emitting;
    const float due = std::floor(emitDebt);
    emitDebt -= due;
    // Whatever is due beyond the cap is dropped, not saved up for when room frees.
    Emit(static_cast<int>(std::min(due, static_cast<float>(kMaxParticlesPerEffect))));

    cycleTime += dt;
    if (cycleTime >= settings.duration) {
      if (!settings.looping) {
        Stop();
      } else if (settings.duration > 0.0f) {
        // Keeps the overshoot so cycles don't drift: with duration 1, a time of 1.25 becomes 0.25.
        // One step gives one burst here, however many cycles it crossed.
        cycleTime = std::fmod(cycleTime, settings.duration);
        EmitBurst();
      }
    }
  }
  // Tested after emission, so a one-shot of zero duration lives on through the burst it has just
  // made. hasPlayed spares an effect still waiting for its first Play.
  if (settings.destroyWhenDone && hasPlayed && !IsAlive() && !GetGameObject().IsBeingDestroyed()) {
    GetWorld().Destroy(&GetGameObject());
  }
}

// Gravity, sizes and colours are read from the current settings, so changing them also reaches
// live particles; lifetime and initial velocity were fixed at emission.
void ParticleEffect::Age(float dt) {
  if (dt <= 0.0f) return;
  for (Particle& p : particles) p.age += dt;
  std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
  for (Particle& p : particles) {
    // Velocity is updated before position, so the move already includes this step's gravity.
    p.velocity += settings.gravity * dt;
    p.position += p.velocity * dt;
    const float t = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
    p.size = settings.startSize + (settings.endSize - settings.startSize) * t;
    p.color = Lerp(settings.startColor, settings.endColor, t);
  }
}

void ParticleEffect::EmitBurst() {
  // A burst is the flashy part of an effect: with less motion asked for it is not shown. Its
  // particles are still made, so a setting of the screen never changes the game's dice.
  Emit(settings.burstCount, GetWorld().GetSystem<MotionPreference>().Reduced());
}

void ParticleEffect::Emit(int count, bool hidden) {
  // With 64 allowed and 60 alive, a request for 10 makes 4. Room turns negative if the maximum was
  // lowered below the live count; then nothing is emitted and the live ones stay.
  const int room = settings.maxParticles - static_cast<int>(particles.size());
  count = std::min(count, room);
  if (count <= 0) return;
  const Transform& transform = GetTransform();
  const Vec3 origin = transform.Position();
  const Quat rotation = transform.Rotation();
  for (int i = 0; i < count; ++i) {
    particles.push_back(MakeParticle(origin, rotation));
    particles.back().hidden = hidden;
  }
}

ParticleEffect::Particle ParticleEffect::MakeParticle(Vec3 origin, Quat rotation) {
  Random& random = GetWorld().GetRandom();
  Vec3 offset(0.0f);
  Vec3 direction(0.0f, 1.0f, 0.0f);
  switch (settings.shape) {
    case EmitterShape::Point:
      direction = OnUnitSphere(random);
      break;
    case EmitterShape::Cone: {
      const Vec2 disc = random.InsideUnitCircle() * settings.radius;
      offset = Vec3(disc.x, 0.0f, disc.y);
      // Uniform over the cap: the cosine of the angle from the axis is uniform.
      const float cosTilt = random.Range(std::cos(glm::radians(settings.coneAngle)), 1.0f);
      // The floor at zero keeps rounding from giving the square root a negative input.
      const float sinTilt = std::sqrt(std::max(0.0f, 1.0f - cosTilt * cosTilt));
      const float around = random.Range(0.0f, kTwoPi);
      direction = Vec3(sinTilt * std::cos(around), cosTilt, sinTilt * std::sin(around));
      break;
    }
    case EmitterShape::Sphere:
      direction = OnUnitSphere(random);
      // Volume grows with the cube of the radius, so the cube root spreads particles evenly
      // through the ball: a draw of 0.125 lands at half the radius, which encloses an eighth of
      // the volume.
      offset = direction * settings.radius * std::cbrt(random.Range(0.0f, 1.0f));
      break;
  }
  Particle p;
  p.position = origin + rotation * offset;
  // Variation only slows: at 0.25 the speed is 0.75 to 1 times startSpeed.
  p.velocity = rotation * direction * settings.startSpeed *
               random.Range(1.0f - settings.speedVariation, 1.0f);
  p.lifetime = settings.lifetime * random.Range(1.0f - settings.lifetimeVariation, 1.0f);
  p.size = settings.startSize;
  p.color = settings.startColor;
  return p;
}

}  // namespace engine
