#pragma once
// A particle emitter simulated on game time in its own Update, with the world's generator, so
// a run with the same seed gives the same particles and time scale 0 freezes them. Particles
// live in world space (smoke stays where it rose when the machine moves) and are drawn by the
// backend as camera-facing quads of the effect's material.
//
// Play starts a cycle: the burst leaves at the effect's next update, then `rate` per second
// for `duration` seconds; a looping effect starts the next cycle, burst included, and a
// one-shot stops emitting. With reduced motion (MotionPreference) a burst's particles are
// hidden: simulated as ever, so the world's random numbers go the same way, but not drawn. Stop ends emission and lets live particles finish; Clear removes
// them. Deactivating the object clears its particles but remembers whether it was playing.
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSettings.h"
#include "engine/scene/Component.h"

namespace engine {

class ParticleEffect : public Component {
 public:
  struct Particle {
    Vec3 position;  // world
    Vec3 velocity;  // world units per second
    float size = 0.0f;
    Color color;
    float age = 0.0f;
    float lifetime = 0.0f;
    bool hidden = false;  // simulated but not drawn: a burst under reduced motion
  };

  ParticleEffect();
  explicit ParticleEffect(ParticleSettings settings);

  void Play();
  void Stop();
  void Clear() { particles.clear(); }
  // Emitting now.
  bool IsPlaying() const { return playing; }
  // Emitting, or still simulating particles.
  bool IsAlive() const { return playing || !particles.empty(); }

  const ParticleSettings& Settings() const { return settings; }
  // Takes effect for particles emitted from now on. Values out of range are corrected, each
  // with an error line naming the field.
  void SetSettings(ParticleSettings value);

  // Never null; by default an unlit white material.
  const SharedMaterial& GetMaterial() const { return material; }
  // Null logs an error and uses the default.
  void SetMaterial(SharedMaterial value);

  const std::vector<Particle>& Particles() const { return particles; }

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Age(float dt);
  void Emit(int count, bool hidden = false);
  void EmitBurst();
  Particle MakeParticle(Vec3 origin, Quat rotation);

  ParticleSettings settings;
  SharedMaterial material;
  std::vector<Particle> particles;
  float cycleTime = 0.0f;
  float emitDebt = 0.0f;  // particles due but not yet emitted, below one
  bool playing = false;
  bool burstDue = false;
  bool hasPlayed = false;
};

}  // namespace engine
