// The frame loop over a scripted backend: its clock, its events and whether it is minimised
// are set by the test, and everything the loop asks of it is written down in order.
#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/Display.h"
#include "engine/scene/World.h"
#include "platform/Backend.h"
#include "platform/FrameLoop.h"

namespace {

using platform::FrameLoop;
using platform::PumpResult;

constexpr double kStep = 1.0 / 60.0;

class ScriptedBackend final : public platform::Backend {
 public:
  explicit ScriptedBackend(std::vector<std::string>& journal) : journal(journal) {}

  PumpResult PumpEvents(engine::World&) override {
    if (pumps.empty()) return {};
    const PumpResult next = pumps.front();
    pumps.pop_front();
    return next;
  }
  void SyncDisplay(engine::World& world) override {
    world.GetSystem<engine::Display>().SetSize(DrawableSize());
  }
  engine::Vec2 DrawableSize() const override { return engine::Vec2(320.0f, 480.0f); }
  double Seconds() const override { return now; }
  bool IsSuspended() const override { return suspended; }
  void Wait(double seconds) override { journal.push_back("wait " + std::to_string(seconds)); }
  void Present() override { journal.push_back("present"); }
  void Drive(const platform::FrameCallback& frame) override {
    while (frame()) {
    }
  }

  std::vector<std::string>& journal;
  std::deque<PumpResult> pumps;  // one per frame; none left: nothing happened
  double now = 100.0;
  bool suspended = false;
};

// A world in a loop over a scripted backend; the draw is written down with the frame it shows.
struct Rig {
  // One frame after `seconds` of real time: how many steps it ran, and " drawn" if it drew.
  std::string FrameAfter(double seconds) {
    backend.now += seconds;
    const uint64_t before = world.GetTime().FrameCount();
    const auto presents = std::count(journal.begin(), journal.end(), "present");
    EXPECT_TRUE(loop.Frame());
    std::string what = std::to_string(world.GetTime().FrameCount() - before);
    if (std::count(journal.begin(), journal.end(), "present") > presents) what += " drawn";
    return what;
  }

  std::vector<std::string> journal;
  ScriptedBackend backend{journal};
  engine::World world{1};
  FrameLoop loop{backend, world, [this](engine::World& w) {
                   journal.push_back("draw at frame " + std::to_string(w.GetTime().FrameCount()));
                 }};
};

class FrameLoopTest : public ::testing::Test {
 protected:
  Rig rig;
  std::vector<std::string>& journal = rig.journal;
  ScriptedBackend& backend = rig.backend;
  engine::World& world = rig.world;
  FrameLoop& loop = rig.loop;
};

TEST(FrameLoop, RealTimeBecomesFixedStepsWithOneDrawWhenAnythingStepped) {
  struct Case {
    const char* name;
    std::vector<double> frames;
    std::vector<std::string> seen;
  };
  const Case cases[] = {
      // The first frame always draws: the window shows nothing of ours yet.
      {"60 Hz display", {kStep, kStep, kStep}, {"1 drawn", "1 drawn", "1 drawn"}},
      {"120 Hz display draws every other frame",
       {kStep / 2, kStep / 2, kStep / 2, kStep / 2},
       {"0 drawn", "1 drawn", "0", "1 drawn"}},
      {"30 Hz display: two steps, one draw", {2 * kStep, 2 * kStep}, {"2 drawn", "2 drawn"}},
      {"a long stall runs at most 5 steps", {3.0, kStep}, {"5 drawn", "1 drawn"}},
      {"a clock going back steps nothing", {-1.0, kStep}, {"0 drawn", "1 drawn"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    std::vector<std::string> seen;
    for (double seconds : c.frames) seen.push_back(rig.FrameAfter(seconds));
    EXPECT_EQ(seen, c.seen);
  }
}

TEST_F(FrameLoopTest, DrawsAfterTheStepsAndPresentsOnceAFrameAndIdlesWhenNothingStepped) {
  rig.FrameAfter(2 * kStep);
  EXPECT_EQ(journal, (std::vector<std::string>{"draw at frame 2", "present"}));
  journal.clear();
  EXPECT_EQ(rig.FrameAfter(kStep / 4), "0");
  EXPECT_EQ(journal, (std::vector<std::string>{"wait 0.001000"}));  // gives the processor back
}

TEST_F(FrameLoopTest, ALostPictureIsDrawnAgainWithoutAStep) {
  rig.FrameAfter(kStep);
  backend.pumps = {PumpResult{false, true}};
  EXPECT_EQ(rig.FrameAfter(0.0), "0 drawn");
  EXPECT_EQ(rig.FrameAfter(0.0), "0");
}

TEST_F(FrameLoopTest, MinimisedNothingStepsOrDrawsAndTheClockStartsAfreshOnReturn) {
  EXPECT_EQ(rig.FrameAfter(1.5 * kStep), "1 drawn");
  backend.suspended = true;
  journal.clear();
  EXPECT_EQ(rig.FrameAfter(10.0), "0");
  EXPECT_EQ(rig.FrameAfter(10.0), "0");
  EXPECT_EQ(journal, (std::vector<std::string>{"wait 0.100000", "wait 0.100000"}));
  // Half a step was owed before the minimise; none of it, nor the 20 s away, is caught up.
  backend.suspended = false;
  EXPECT_EQ(rig.FrameAfter(kStep / 2), "0 drawn");  // back on screen: the picture is drawn again
  EXPECT_EQ(rig.FrameAfter(kStep / 2), "1 drawn");
}

TEST_F(FrameLoopTest, QuitStopsTheRun) {
  // From the backend (the window closed): nothing more steps.
  backend.pumps = {PumpResult{}, PumpResult{true, false}};
  backend.now += kStep;
  EXPECT_TRUE(loop.Frame());
  backend.now += kStep;
  EXPECT_FALSE(loop.Frame());
  EXPECT_EQ(world.GetTime().FrameCount(), 1u);
  EXPECT_FALSE(loop.Frame());

  // From the game, in a step: the frame's other steps do not run, its picture is still shown.
  engine::World game(1);
  ScriptedBackend scripted(journal);
  FrameLoop own(scripted, game, {});
  own.SetAfterStep([&own](engine::World& w) {
    if (w.GetTime().FrameCount() == 2) own.RequestQuit();
  });
  journal.clear();
  scripted.now += 4 * kStep;
  EXPECT_FALSE(own.Frame());
  EXPECT_EQ(game.GetTime().FrameCount(), 2u);
  EXPECT_EQ(journal, (std::vector<std::string>{"present"}));
}

TEST_F(FrameLoopTest, ScriptedFramesStepOnceAndDrawWhateverTheClockSays) {
  EXPECT_EQ(world.GetSystem<engine::Display>().Size(), engine::Vec2(320.0f, 480.0f));
  for (int i = 0; i < 2; ++i) {
    backend.now += 1.0;  // a slow machine: a second a frame
    ASSERT_TRUE(loop.StepFrame([this] { journal.push_back("read back"); }));
  }
  EXPECT_EQ(world.GetTime().FrameCount(), 2u);
  EXPECT_EQ(journal, (std::vector<std::string>{"draw at frame 1", "read back", "present",
                                               "draw at frame 2", "read back", "present"}));
  // The real time the scripted frames took is not owed afterwards.
  EXPECT_EQ(rig.FrameAfter(kStep), "1 drawn");
}

}  // namespace
