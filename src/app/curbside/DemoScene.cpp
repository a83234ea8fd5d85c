/*
 * Builds a small moving world, runs it for a number of frames without a window and sums up its end
 * state in one line. RunDemo seeds the World, fills it through BuildDemoScene, lets the headless
 * runner step it and then reads the counts, clock and hash. Walker moves a little on each Update,
 * while Hopper sleeps in a routine between jumps. Scene building and hopping draw from the same
 * World random generator, so adding, removing or reordering a draw changes what follows it.
 */
#include "app/curbside/DemoScene.h"

#include <cstdio>

#include "app/curbside/Spinner.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldHash.h"
#include "platform/headless/HeadlessRunner.h"

namespace app {
namespace {

using engine::Component;
using engine::Routine;
using engine::Vec3;

// Paces between two points, facing where it goes.
class Walker : public Component {
 public:
  Walker(Vec3 from, Vec3 to, float speed) : from(from), to(to), speed(speed) {}

  void Update() override {
    engine::Transform& t = GetTransform();
    const Vec3 target = towardTo ? to : from;
    const float step = speed * GetWorld().GetTime().DeltaTime();
    // The step is in units per frame: speed 2 at 60 frames a second moves 1/30 unit. The exact
    // comparison below relies on MoveTowards ending on the target itself.
    t.SetLocalPosition(engine::MoveTowards(t.LocalPosition(), target, step));
    if (t.LocalPosition() == target) {
      towardTo = !towardTo;
      t.LookAt(towardTo ? to : from);
    }
  }

 private:
  Vec3 from;
  Vec3 to;
  float speed;
  bool towardTo = true;
};

// Hops to a random spot near home twice a second; the routine ends with the component, so
// `this` is safe to use after each wait.
class Hopper : public Component {
 public:
  explicit Hopper(float radius) : radius(radius) {}

  void Start() override {
    // Home is where the object stands at Start, so its position has to be set before then.
    home = GetTransform().LocalPosition();
    StartRoutine(Hop());
  }

 private:
  Routine Hop() {
    while (true) {
      co_await engine::WaitSeconds(0.5f);
      // Each offset is added to home, not to the current place, so hops do not drift away. The
      // flat circle's y becomes the world's z.
      const engine::Vec2 offset = GetWorld().GetRandom().InsideUnitCircle() * radius;
      GetTransform().SetLocalPosition(home + Vec3(offset.x, 0.0f, offset.y));
    }
  }

  float radius;
  Vec3 home{0.0f};
};

}  // namespace

void BuildDemoScene(engine::World& world) {
  engine::Random& random = world.GetRandom();
  engine::GameObject& street = world.CreateObject("Street");
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& walker =
        world.CreateObject("Walker " + std::to_string(i + 1), &street.GetTransform());
    // Each random value is drawn in its own argument list or statement. Two draws in one
    // constructor call would have no fixed order in C++, and the scene could differ between
    // compilers. The start and both ends share z, so the path is straight.
    const float z = random.Range(-2.0f, 2.0f);
    walker.GetTransform().SetLocalPosition(Vec3(random.Range(-8.0f, 8.0f), 0.0f, z));
    walker.AddComponent<Walker>(Vec3(-8.0f, 0.0f, z), Vec3(8.0f, 0.0f, z),
                                random.Range(1.0f, 3.0f));
    if (i == 0) {
      engine::GameObject& sign = world.CreateObject("Sign", &walker.GetTransform());
      sign.GetTransform().SetLocalPosition(Vec3(0.0f, 2.0f, 0.0f));
      sign.AddComponent<Spinner>(90.0f);
    }
  }
  engine::GameObject& hopper = world.CreateObject("Hopper");
  hopper.GetTransform().SetLocalPosition(Vec3(0.0f, 0.0f, 4.0f));
  hopper.AddComponent<Hopper>(1.5f);
}

DemoSummary RunDemo(uint64_t seed, uint64_t frames) {
  engine::World world(seed);
  BuildDemoScene(world);
  platform::RunHeadless(world, platform::HeadlessOptions{frames});
  return DemoSummary{seed, frames, world.ObjectCount(), world.GetTime().Clock(),
                     engine::HashWorld(world)};
}

std::string FormatSummary(const DemoSummary& s) {
  char line[160];
  // The casts make the arguments match %llu whatever type uint64_t is; %016llx pads the hash to 16
  // digits.
  std::snprintf(line, sizeof line,
                "curbside demo: seed=%llu frames=%llu objects=%zu clock=%.3fs hash=%016llx",
                static_cast<unsigned long long>(s.seed), static_cast<unsigned long long>(s.frames),
                s.objects, s.clock, static_cast<unsigned long long>(s.hash));
  return line;
}

}  // namespace app
