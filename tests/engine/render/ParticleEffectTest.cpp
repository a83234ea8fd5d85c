// Particle effects: emission by rate and burst, lifetime, cap, stopping, determinism, and
// game time (time scale 0 freezes them).
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/MotionPreference.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/World.h"
#include "support/WorldFixture.h"

namespace {

using engine::Color;
using engine::EmitterShape;
using engine::ParticleEffect;
using engine::ParticleSettings;
using engine::Vec3;
using testing::HasSubstr;

// An endless stream. The cap is raised to the engine's limit so that the counts in the tests
// follow from rate and lifetime alone; a test that is about the cap lowers it again.
ParticleSettings Steady(float rate, float lifetime) {
  ParticleSettings s;
  s.rate = rate;
  s.lifetime = lifetime;
  s.looping = true;
  s.maxParticles = engine::kMaxParticlesPerEffect;
  return s;
}

// A one-shot whose particles all come at once: with no rate and no duration it has finished
// emitting after its first frame. Tests that want it to repeat set looping and a duration on the
// result.
ParticleSettings Burst(int count, float lifetime) {
  ParticleSettings s;
  s.rate = 0.0f;
  s.burstCount = count;
  s.lifetime = lifetime;
  s.looping = false;
  s.duration = 0.0f;
  return s;
}

class ParticleEffectTest : public testing_support::WorldFixture {
 protected:
  ParticleEffect& Add(const ParticleSettings& settings) {
    return world.CreateObject("fx").AddComponent<ParticleEffect>(settings);
  }
  size_t Live(const ParticleEffect& fx) const { return fx.Particles().size(); }
};

TEST_F(ParticleEffectTest, EmitsAtItsRateOnGameTime) {
  ParticleEffect& fx = Add(Steady(30.0f, 10.0f));
  RunSeconds(1.0);
  // 30 per second for one second. Particles live 10 s, longer than the whole test, so the live
  // count equals the number emitted so far. The tolerance of one allows for where the last frame
  // falls.
  EXPECT_NEAR(static_cast<double>(Live(fx)), 30.0, 1.0);
  RunSeconds(1.0);
  EXPECT_NEAR(static_cast<double>(Live(fx)), 60.0, 1.0);

  world.SetTimeScale(0.5f);
  RunSeconds(1.0);
  // One second at half scale is 0.5 s of game time, which adds 15 to the 60 already there.
  EXPECT_NEAR(static_cast<double>(Live(fx)), 75.0, 1.0) << "half speed, half the particles";
  EXPECT_TRUE(fx.IsPlaying());
}

TEST_F(ParticleEffectTest, BurstsOnPlayAndAtEachLoop) {
  ParticleEffect& oneShot = Add(Burst(12, 5.0f));
  ParticleSettings looping = Burst(5, 5.0f);
  looping.looping = true;
  looping.duration = 1.0f;
  ParticleEffect& repeating = Add(looping);

  world.Step();
  EXPECT_EQ(Live(oneShot), 12u) << "the burst leaves in the first frame";
  EXPECT_EQ(Live(repeating), 5u);
  EXPECT_FALSE(oneShot.IsPlaying()) << "a zero-length one-shot is done after its burst";
  EXPECT_TRUE(oneShot.IsAlive());

  // Slightly more than one loop, to stay clear of the boundary: the second burst has come and the
  // third has not, so 5 + 5 are live. The 5 s lifetime keeps the first burst alive meanwhile.
  RunSeconds(1.05);
  EXPECT_EQ(Live(oneShot), 12u);
  EXPECT_EQ(Live(repeating), 10u);

  oneShot.Play();
  world.Step();
  EXPECT_EQ(Live(oneShot), 24u) << "playing again bursts again; live ones stay";
}

// Less motion asked for: the particles of bursts, at play and at each loop, are not drawn; a
// steady stream (smoke) still is. They are made all the same, so the world's random numbers
// come out as they would have.
TEST_F(ParticleEffectTest, ReducedMotionDrawsNoBurstsButTheSameDiceAreThrown) {
  // Both runs start from the same seed and build the same effects, so the preference is the only
  // difference. It returns how much was drawn and the next random number.
  const auto run = [](bool reduced) {
    engine::World world(7);
    world.GetSystem<engine::MotionPreference>().system = reduced;
    ParticleSettings both = Burst(5, 5.0f);
    both.looping = true;
    both.duration = 1.0f;
    both.rate = 10.0f;
    world.CreateObject("fx").AddComponent<ParticleEffect>(Burst(12, 5.0f));
    world.CreateObject("stream").AddComponent<ParticleEffect>(both);
    // About 2.05 s at 60 steps per second, just past the loop at 2 s, so the repeating effect has
    // burst three times.
    for (int i = 0; i < 123; ++i) world.Step(engine::kFixedStep);
    size_t drawn = 0;
    for (const auto& batch : engine::CollectDrawList(world).particles) drawn += batch.particles.size();
    // The value depends on how many random numbers were taken before it. Skipping the creation of
    // the hidden particles would shift the sequence and change it.
    return std::pair{drawn, world.GetRandom().Range(0, 1000000)};
  };
  const auto [usualDrawn, usualNext] = run(false);
  const auto [reducedDrawn, reducedNext] = run(true);
  EXPECT_EQ(usualDrawn - reducedDrawn, 12u + 3u * 5u) << "the bursts at 0, 1 and 2 s are not drawn";
  // 10 per second over about 2.05 s.
  EXPECT_NEAR(static_cast<double>(reducedDrawn), 20.0, 1.0) << "the stream's are";
  EXPECT_EQ(reducedNext, usualNext) << "the same random numbers were drawn";
}

TEST_F(ParticleEffectTest, ParticlesDieAtTheEndOfTheirLifetime) {
  ParticleEffect& fx = Add(Burst(8, 0.5f));
  world.Step();
  RunSeconds(0.4);
  EXPECT_EQ(Live(fx), 8u);
  RunSeconds(0.15);
  EXPECT_EQ(Live(fx), 0u);
  // An effect counts as alive while it plays or has live particles; this one has neither left.
  EXPECT_FALSE(fx.IsAlive());
}

TEST_F(ParticleEffectTest, HoldsNoMoreThanItsCap) {
  // Without a cap this would hold about 2000 particles. The burst alone exceeds the cap and is cut
  // to 20 in the first frame, and the stream may then only refill places that fall free.
  ParticleSettings s = Steady(1000.0f, 2.0f);
  s.maxParticles = 20;
  s.burstCount = 50;
  ParticleEffect& fx = Add(s);
  world.Step();
  EXPECT_EQ(Live(fx), 20u);
  RunSeconds(1.0);
  EXPECT_EQ(Live(fx), 20u);

  // A cap above the engine's limit is lowered to it with one error, on an effect that is already
  // running. The stream then fills the effect up to that limit within the second.
  s.maxParticles = 100000;
  fx.SetSettings(s);
  EXPECT_EQ(fx.Settings().maxParticles, engine::kMaxParticlesPerEffect);
  EXPECT_THAT(log.Errors(), testing::ElementsAre(HasSubstr("maxParticles 100000")));
  RunSeconds(1.0);
  EXPECT_EQ(Live(fx), static_cast<size_t>(engine::kMaxParticlesPerEffect));
}

TEST_F(ParticleEffectTest, StopEndsEmissionAndLetsLiveParticlesFinish) {
  ParticleEffect& fx = Add(Steady(20.0f, 1.0f));
  RunSeconds(0.5);
  const size_t live = Live(fx);
  // About ten are expected; with none alive, the checks after Stop would pass without showing
  // anything.
  ASSERT_GT(live, 5u);

  fx.Stop();
  EXPECT_FALSE(fx.IsPlaying());
  EXPECT_EQ(Live(fx), live) << "stopping removes nothing";
  size_t previous = live;
  // 70 frames are about 1.17 s, longer than the 1 s lifetime, so the last particle has to be gone
  // by the end. Checking every frame catches a late emission that a final count of zero would
  // miss.
  for (int frame = 0; frame < 70; ++frame) {
    world.Step();
    ASSERT_LE(Live(fx), previous) << "no new particle after Stop, frame " << frame;
    previous = Live(fx);
  }
  EXPECT_EQ(Live(fx), 0u);

  fx.Play();
  RunSeconds(0.5);
  EXPECT_GT(Live(fx), 5u);
  fx.Clear();
  EXPECT_EQ(Live(fx), 0u) << "Clear removes them at once";
  EXPECT_TRUE(fx.IsPlaying()) << "and does not stop emission";
}

TEST_F(ParticleEffectTest, WaitsForPlayUnlessItPlaysOnAwake) {
  ParticleSettings s = Steady(30.0f, 5.0f);
  s.playOnAwake = false;
  ParticleEffect& fx = Add(s);
  RunSeconds(0.5);
  EXPECT_EQ(Live(fx), 0u);
  EXPECT_FALSE(fx.IsPlaying());
  fx.Play();
  RunSeconds(0.5);
  EXPECT_GT(Live(fx), 10u);
}

TEST_F(ParticleEffectTest, TimeScaleZeroFreezesEverything) {
  ParticleSettings s = Steady(30.0f, 1.0f);
  s.gravity = Vec3(0, -9.8f, 0);
  ParticleEffect& fx = Add(s);
  RunSeconds(0.5);
  // A copy, so it keeps the state from before the freeze while the effect goes on being stepped.
  const std::vector<ParticleEffect::Particle> before = fx.Particles();
  ASSERT_FALSE(before.empty());

  world.SetTimeScale(0.0f);
  // Twice the particles' lifetime: if they aged by real time, all of those seen before would be
  // dead by now.
  RunSeconds(2.0);
  ASSERT_EQ(Live(fx), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    // Compared exactly, since a step of zero length must add nothing at all, not merely very
    // little.
    EXPECT_EQ(fx.Particles()[i].position, before[i].position);
    EXPECT_EQ(fx.Particles()[i].age, before[i].age);
  }
}

TEST_F(ParticleEffectTest, MovesAlongTheObjectsUpAxisUnderWorldGravity) {
  ParticleSettings s = Burst(1, 10.0f);
  s.shape = EmitterShape::Cone;
  // A cone of zero angle leaves one possible direction, the object's local +y, so the path can be
  // worked out in advance.
  s.coneAngle = 0.0f;
  s.startSpeed = 2.0f;
  s.gravity = Vec3(0, -1.0f, 0);
  s.startSize = 0.2f;
  s.endSize = 1.2f;
  s.startColor = Color(1, 1, 1, 1);
  s.endColor = Color(1, 1, 1, 0);
  ParticleEffect& fx = Add(s);
  fx.GetTransform().SetPosition(Vec3(5, 0, 0));
  fx.GetTransform().SetLocalEulerAngles(Vec3(0, 0, 90));  // local +y now points along -x
  world.Step();                                           // emitted, not yet moved
  RunSeconds(5.0);

  const ParticleEffect::Particle& p = fx.Particles().at(0);
  // The checks use the particle's own age, so they do not depend on exactly how many frames were
  // run.
  const float t = p.age;
  EXPECT_NEAR(t, 5.0f, 0.02f);
  // Launched along -x at 2 units/s, pulled down at 1 unit/s² (semi-implicit Euler).
  EXPECT_NEAR(p.velocity.x, -2.0f, 1e-4f);
  EXPECT_NEAR(p.velocity.y, -t, 1e-3f);
  EXPECT_NEAR(p.position.x, 5.0f - 2.0f * t, 1e-3f);
  // Velocity is updated before position, so the fall is a little more than t²/2: by half a frame's
  // worth of speed times t, about 0.04 after 5 s. The wider tolerance covers that.
  EXPECT_NEAR(p.position.y, -0.5f * t * t, 0.1f);
  // Size runs linearly from 0.2 to 1.2 over 10 s, so 5 s gives 0.7; alpha falls from 1 to 0.5 in
  // the same way.
  EXPECT_NEAR(p.size, 0.2f + 1.0f * t / 10.0f, 1e-3f) << "halfway through its life";
  EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
}

TEST_F(ParticleEffectTest, EmitterShapesPlaceAndAimParticles) {
  ParticleSettings cone = Burst(100, 10.0f);
  cone.shape = EmitterShape::Cone;
  cone.radius = 0.5f;
  cone.coneAngle = 30.0f;
  ParticleSettings sphere = cone;
  sphere.shape = EmitterShape::Sphere;
  ParticleEffect& coneFx = Add(cone);
  ParticleEffect& sphereFx = Add(sphere);
  // Turned so that the cone's axis (local +y) points along world -x and its base disc lies
  // in the world y-z plane.
  coneFx.GetTransform().SetLocalEulerAngles(Vec3(0, 0, 90));
  world.Step();

  const float cos30 = std::cos(glm::radians(30.0f));
  bool anyBelow = false;
  for (const ParticleEffect::Particle& p : coneFx.Particles()) {
    EXPECT_NEAR(p.position.x, 0.0f, 1e-5f) << "cone particles start on the base disc";
    EXPECT_LE(glm::length(p.position), 0.5f + 1e-5f);
    // The axis is world -x, so a direction within 30 degrees of it has an x of at most -cos 30°,
    // about -0.87.
    EXPECT_LE(glm::normalize(p.velocity).x, -cos30 + 1e-4f) << "within the cone";
  }
  for (const ParticleEffect::Particle& p : sphereFx.Particles()) {
    EXPECT_LE(glm::length(p.position), 0.5f + 1e-5f);
    EXPECT_GT(glm::dot(p.position, p.velocity), 0.0f) << "sphere particles fly outward";
    // One particle heading clearly downward is enough. A cone around local +y could not produce it
    // on this unturned object.
    anyBelow = anyBelow || p.velocity.y < -0.5f;
  }
  EXPECT_TRUE(anyBelow) << "a sphere emits in every direction";
}

TEST_F(ParticleEffectTest, SameSeedSameParticles) {
  auto run = [](uint64_t seed) {
    engine::World scene(seed);
    ParticleSettings s = Steady(40.0f, 1.0f);
    s.shape = EmitterShape::Sphere;
    // Radius, shape and both variations make position, speed and lifetime depend on random
    // numbers, so a difference in the sequence would show.
    s.radius = 0.3f;
    s.speedVariation = 0.5f;
    s.lifetimeVariation = 0.5f;
    auto& fx = scene.CreateObject("fx").AddComponent<ParticleEffect>(s);
    for (int i = 0; i < 45; ++i) scene.Step();
    return fx.Particles();
  };
  const auto a = run(7), b = run(7), c = run(8);
  ASSERT_FALSE(a.empty());
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    // Exact equality: the same seed must repeat the run bit for bit, not just closely.
    EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_EQ(a[i].lifetime, b[i].lifetime);
  }
  EXPECT_NE(a.front().position, c.front().position) << "another seed, another spray";
}

TEST_F(ParticleEffectTest, FireAndForgetEffectRemovesItsObjectWhenDone) {
  ParticleSettings s = Burst(4, 0.3f);
  s.destroyWhenDone = true;
  ParticleEffect& fx = Add(s);
  // The handle can still be asked whether the object exists once it is gone. The component
  // reference cannot, so it is not used after this.
  const engine::Ref<engine::GameObject> object(fx.GetGameObject());
  RunSeconds(0.2);
  EXPECT_TRUE(object.Exists());
  // 0.4 s in all, past the 0.3 s lifetime: the object goes once its last particle has died.
  RunSeconds(0.2);
  EXPECT_FALSE(object.Exists());

  ParticleSettings idle = s;
  idle.playOnAwake = false;
  const engine::Ref<engine::GameObject> waiting(Add(idle).GetGameObject());
  RunSeconds(1.0);
  EXPECT_TRUE(waiting.Exists()) << "one that never played is not done";
}

TEST_F(ParticleEffectTest, DeactivatingClearsAndReactivatingResumes) {
  ParticleEffect& fx = Add(Steady(30.0f, 5.0f));
  RunSeconds(0.5);
  fx.GetGameObject().SetActive(false);
  EXPECT_EQ(Live(fx), 0u);
  RunSeconds(0.5);
  fx.GetGameObject().SetActive(true);
  EXPECT_TRUE(fx.IsPlaying());
  RunSeconds(0.5);
  // Half a second at 30 per second. Particles last 5 s, so 15 and not 30 shows that the earlier
  // ones were cleared and that no emission was saved up while the object was inactive.
  EXPECT_NEAR(static_cast<double>(Live(fx)), 15.0, 1.0);
}

TEST_F(ParticleEffectTest, BadSettingsAreCorrectedWithAnErrorEach) {
  ParticleSettings s;
  s.rate = -5.0f;
  s.lifetime = std::nanf("");
  s.lifetimeVariation = 3.0f;
  s.shape = static_cast<EmitterShape>(7);
  ParticleEffect& fx = Add(s);
  // Each bad value is replaced on its own: a negative rate becomes 0, a lifetime that is not a
  // number becomes 1, a variation above 1 is cut to 1 and an unknown shape becomes a point. The
  // errors below come in that order.
  EXPECT_EQ(fx.Settings().rate, 0.0f);
  EXPECT_EQ(fx.Settings().lifetime, 1.0f);
  EXPECT_EQ(fx.Settings().lifetimeVariation, 1.0f);
  EXPECT_EQ(fx.Settings().shape, EmitterShape::Point);
  EXPECT_THAT(log.Errors(),
              testing::ElementsAre(HasSubstr("rate"), HasSubstr("lifetime"),
                                   HasSubstr("lifetimeVariation"), HasSubstr("shape 7")));
  fx.SetMaterial(nullptr);
  EXPECT_NE(fx.GetMaterial(), nullptr);
  // Four from the settings and one for the missing material, which is replaced by a usable one.
  EXPECT_EQ(log.Errors().size(), 5u);
}

}  // namespace
