// Timers: the frames they tick and complete in, cancelling, and owners that go away.
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/services/Timer.h"
#include "engine/services/TimerSystem.h"
#include "support/WorldFixture.h"

namespace {

using engine::Timer;
using engine::TimerClock;
using testing::ElementsAre;
using testing::IsEmpty;

// Runs a hook in its Update, to start timers in the middle of a frame.
class Host : public engine::Component {
 public:
  std::function<void()> onUpdate;
  void Update() override {
    // Calling an empty std::function throws, and most tests here leave the hook unset.
    if (onUpdate) onUpdate();
  }
};

class Timers : public testing_support::WorldFixture {
 protected:
  uint64_t Frame() const { return world.GetTime().FrameCount(); }
  // Notes every tick's frame and time left, and the completion's frame.
  Timer StartNoting(float seconds, TimerClock clock = TimerClock::Game) {
    // Both callbacks write into the fixture, and ticks and tickFrames grow together, so equal
    // indexes describe the same tick. Dropping the returned handle does not stop the timer;
    // several tests rely on that.
    return Timer::Start(
        host, seconds,
        [this](float left) {
          ticks.push_back(left);
          tickFrames.push_back(Frame());
        },
        [this] { journal.push_back("done@" + std::to_string(Frame())); }, clock);
  }

  // The order of these two matters: host is added to hostObject. Both are references into the
  // world, so they must not be used once a destroyed object has been freed.
  engine::GameObject& hostObject = world.CreateObject("host");
  Host& host = hostObject.AddComponent<Host>();
  std::vector<float> ticks;
  std::vector<uint64_t> tickFrames;
};

TEST_F(Timers, TicksEveryFrameWithTimeLeftThenCompletesOnceOnTime) {
  struct Case {
    float seconds;
    uint64_t doneFrame;  // started before frame 1
  };
  // At 60 steps a second, 0.5 s takes 30 frames. A time shorter than one step, about 0.0167 s,
  // still needs a whole frame, and so does zero; 0.02 s goes past one step and ends in the second.
  const Case cases[] = {{0.5f, 30}, {0.0f, 1}, {0.01f, 1}, {0.02f, 2}, {1.0f, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    // A fresh world for each case restarts the frame count at zero, so doneFrame can be compared
    // directly.
    engine::World w(1);
    Host& h = w.CreateObject("h").AddComponent<Host>();
    std::vector<float> left;
    std::vector<uint64_t> done;
    Timer timer = Timer::Start(
        h, c.seconds, [&](float s) { left.push_back(s); },
        [&] { done.push_back(w.GetTime().FrameCount()); });
    EXPECT_FLOAT_EQ(timer.SecondsLeft(), c.seconds);
    // Stops one frame short of completion. With doneFrame 1 the loop does not run, which checks
    // that even a zero timer is not finished inside Start.
    for (uint64_t f = 1; f < c.doneFrame; ++f) w.Step();
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_THAT(done, IsEmpty());
    // The first of these five frames completes the timer; the other four would reveal a repeated
    // completion or a late tick.
    for (int f = 0; f < 5; ++f) w.Step();
    EXPECT_THAT(done, ElementsAre(c.doneFrame));
    EXPECT_FALSE(timer.IsRunning());
    ASSERT_EQ(left.size(), c.doneFrame) << "one tick a frame up to and with the last";
    // The last tick reports exactly zero, not the overshoot: 0.02 s less two steps would be about
    // -0.013.
    EXPECT_EQ(left.back(), 0.0f);
    for (size_t i = 1; i < left.size(); ++i) EXPECT_LT(left[i], left[i - 1]);
    // With a single tick the first is also the last and reads zero, so the one-step difference can
    // only be checked on longer timers.
    if (left.size() > 1) {
      EXPECT_NEAR(left[0], c.seconds - engine::kFixedStep, 1e-5);
    }
  }
}

TEST_F(Timers, GameTimeStopsAtTimeScaleZeroButRealTimeDoesNot) {
  Timer game = StartNoting(0.5f, TimerClock::Game);
  Timer real = Timer::Start(
      host, 0.5f, {}, [&] { journal.push_back("real@" + std::to_string(Frame())); },
      TimerClock::Real);
  RunFrames(6);
  world.SetTimeScale(0.0f);
  RunFrames(60);
  EXPECT_THAT(journal, ElementsAre("real@30"));
  EXPECT_TRUE(game.IsRunning());
  EXPECT_FALSE(real.IsRunning());
  // Six frames at full speed used 0.1 s of the 0.5 s, and the sixty paused ones used nothing.
  EXPECT_NEAR(game.SecondsLeft(), 0.4f, 1e-5) << "held where the pause found it";
  world.SetTimeScale(1.0f);
  RunFrames(24);
  // The game timer needs 30 running frames: 6 before the pause and 24 after it. With the 60 paused
  // frames between them, that is frame 90. The real timer finished at 30, in the middle of the
  // pause.
  EXPECT_THAT(journal, ElementsAre("real@30", "done@90"));
}

TEST_F(Timers, StartedMidFrameFirstTicksInTheNextFrame) {
  host.onUpdate = [&] {
    // The start happens during frame 5, which does not count towards the time: 0.05 s gives ticks
    // in 6, 7 and 8.
    if (Frame() == 5) StartNoting(0.05f);  // three frames of 1/60 s
  };
  RunFrames(10);
  EXPECT_THAT(tickFrames, ElementsAre(6u, 7u, 8u));
  EXPECT_THAT(journal, ElementsAre("done@8"));
}

TEST_F(Timers, ATimerStartedFromACompletionRunsFromTheNextFrame) {
  Timer second;
  Timer::Start(host, 0.0f, {}, [&] {
    journal.push_back("first@" + std::to_string(Frame()));
    // Even with zero seconds the new timer waits for frame 2, so a completion that starts another
    // timer cannot keep a single frame going forever.
    second = StartNoting(0.0f);
  });
  RunFrames(3);
  EXPECT_THAT(journal, ElementsAre("first@1", "done@2"));
}

TEST_F(Timers, CancelStopsEveryFurtherCallback) {
  Timer timer = StartNoting(1.0f);
  RunFrames(10);
  EXPECT_TRUE(timer.Cancel());
  EXPECT_FALSE(timer.Cancel()) << "already stopped";
  EXPECT_FALSE(timer.IsRunning());
  EXPECT_EQ(timer.SecondsLeft(), 0.0f);
  // Ten frames have already run, so eighty more go well past frame 60, where the timer would have
  // completed.
  RunFrames(80);
  EXPECT_EQ(ticks.size(), 10u);
  EXPECT_THAT(journal, IsEmpty());

  // A default-made handle refers to no timer; using it answers false and logs no error.
  Timer empty;
  EXPECT_FALSE(empty.Cancel());
  EXPECT_FALSE(empty.IsRunning());
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(Timers, CancelFromItsOwnLastTickSkipsTheCompletion) {
  // Declared before it is assigned because the tick captures it by reference. The tick first runs
  // in frame 1, when the handle already refers to the timer. At zero seconds tick and completion
  // share that frame, so the cancel must take effect between the two.
  Timer timer;
  timer = Timer::Start(
      host, 0.0f, [&](float) { timer.Cancel(); }, [&] { journal.push_back("done"); });
  RunFrames(2);
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_EQ(world.GetSystem<engine::TimerSystem>().EntryCount(), 0u) << "swept";
}

TEST_F(Timers, NeverCallsIntoAnOwnerBeingDestroyedOrGone) {
  Timer timer = StartNoting(1.0f);
  RunFrames(10);
  world.Destroy(&hostObject);  // freed at the end of the next frame, but gone for timers now
  // No frame has run since Destroy, so the handle must look at the owner's state itself and not
  // wait for the timer system to drop the entry.
  EXPECT_FALSE(timer.IsRunning());
  RunFrames(80);
  EXPECT_EQ(ticks.size(), 10u);
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_FALSE(timer.Cancel()) << "a stale handle is harmless";
  EXPECT_EQ(world.GetSystem<engine::TimerSystem>().EntryCount(), 0u);
}

TEST_F(Timers, ATickThatDestroysItsOwnerSkipsTheCompletion) {
  Host& other = world.CreateObject("other").AddComponent<Host>();
  // At zero seconds the completion is due right after this tick in the same frame, so the owner
  // has to be checked again between the two callbacks.
  Timer::Start(
      other, 0.0f, [&](float) { world.Destroy(&other); }, [&] { journal.push_back("done"); });
  // Destroying the component alone is enough.
  Host& lone = world.CreateObject("lone").AddComponent<Host>();
  Timer::Start(
      lone, 0.0f, [&](float) { world.Destroy(static_cast<engine::Component*>(&lone)); },
      [&] { journal.push_back("lone done"); });
  RunFrames(2);
  EXPECT_THAT(journal, IsEmpty());
}

TEST_F(Timers, KeepsRunningWhileItsOwnerIsInactive) {
  StartNoting(0.1f);
  hostObject.SetActive(false);
  RunFrames(10);
  // 0.1 s is six frames, the same as for an active owner: deactivating neither pauses nor cancels
  // a timer.
  EXPECT_THAT(journal, ElementsAre("done@6"));
}

TEST_F(Timers, BadTimesAndThrowingCallbacksAreLoggedAndEndSafely) {
  // A negative, NaN or infinite time is logged and then treated like zero, which is why all three
  // complete in frame 1 instead of being refused.
  for (float bad : {-1.0f, std::nanf(""), std::numeric_limits<float>::infinity()}) {
    StartNoting(bad);
  }
  Timer thrower = Timer::Start(
      host, 1.0f, [](float) { throw std::runtime_error("boom"); }, [&] { journal.push_back("x"); });
  RunFrames(3);
  EXPECT_THAT(journal, ElementsAre("done@1", "done@1", "done@1"));
  // Three errors for the bad times and one for the throwing tick. Three frames ran, so a timer
  // that survived its first throw would have logged more.
  EXPECT_EQ(log.Errors().size(), 4u);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "got -1"));
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "a timer callback threw: boom"));
  EXPECT_FALSE(thrower.IsRunning());

  world.Destroy(&hostObject);
  EXPECT_TRUE(StartNoting(1.0f).IsEmpty()) << "refused for an owner on its way out";
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "the owner is being destroyed"));
}

}  // namespace
