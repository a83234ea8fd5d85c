// Stepped routines: when they resume, how they end, and what happens to their frames.
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/WorldFixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Adds nothing to Component; the tests only need a concrete component that can own routines.
class Host : public engine::Component {};

// Counts live frames of the routines below through a local whose destructor runs when the
// frame is freed.
struct FrameGuard {
  int* alive;
  // Takes a pointer, so the count lives outside the coroutine frame and can still be read after
  // the frame is gone.
  explicit FrameGuard(int* alive) : alive(alive) { ++*alive; }
  ~FrameGuard() { --*alive; }
};

// Records the frame count at every step.
engine::Routine WaitLoop(const engine::World* world, std::vector<uint64_t>* frames, float seconds,
                         int* alive) {
  // A body local is built when the body first runs. It is destroyed when the body ends or when the
  // suspended frame is destroyed, so the count also drops for a loop that never returns.
  FrameGuard guard(alive);
  // Records the start frame before any wait, so the first entry always stands for the step made by
  // StartRoutine.
  frames->push_back(world->GetTime().FrameCount());
  while (true) {
    co_await engine::WaitSeconds(seconds);
    frames->push_back(world->GetTime().FrameCount());
  }
}

engine::Routine NextFrameLoop(const engine::World* world, std::vector<uint64_t>* frames) {
  while (true) {
    // Recording ahead of the wait lets one line cover both the first step and each later one.
    frames->push_back(world->GetTime().FrameCount());
    co_await engine::NextFrame();
  }
}

class Routines : public testing_support::WorldFixture {
 protected:
  // The fixture base, and world with it, is constructed before this initializer runs, so the
  // object can be created here. Its name "host" reappears in the expected error text.
  Host& host = world.CreateObject("host").AddComponent<Host>();
  std::vector<uint64_t> frames;
  int alive = 0;
};

TEST_F(Routines, FirstStepRunsInsideStart) {
  const engine::RoutineHandle handle = host.StartRoutine(NextFrameLoop(&world, &frames));
  // No frame has been stepped yet, so this entry can only come from StartRoutine itself.
  EXPECT_THAT(frames, ElementsAre(0u));
  EXPECT_TRUE(host.IsRoutineRunning(handle));
  RunFrames(2);
  EXPECT_THAT(frames, ElementsAre(0u, 1u, 2u));
}

TEST_F(Routines, WaitSecondsResumesInTheFirstFrameAfterTheTimeHasPassed) {
  struct Case {
    float seconds;
    std::vector<uint64_t> frames;  // frames in which the routine steps, started at frame 0
  };
  const Case cases[] = {
      {0.0f, {0, 1, 2, 3}},   // zero still waits a frame
      {0.5f, {0, 30}},        // 30 steps of 1/60 s
      {0.01f, {0, 1, 2, 3}},  // less than a frame: every frame
      {0.02f, {0, 2}},        // just over one frame: two
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    // A fresh world for each case starts at frame 0, which lets the expected lists hold absolute
    // frame numbers.
    engine::World w(1);
    Host& h = w.CreateObject("h").AddComponent<Host>();
    std::vector<uint64_t> seen;
    h.StartRoutine(WaitLoop(&w, &seen, c.seconds, &alive));
    // Steps one frame past the last expected one, with a cap of 40: {0, 30} gets 31 steps and {0,
    // 2} gets 3.
    for (uint64_t f = 0; f < c.frames.back() + 1 && f < 40; ++f) w.Step();
    // Only the first steps matter; a longer run would add more.
    seen.resize(std::min(seen.size(), c.frames.size()));
    // The resize above can only shorten the list, so a routine that stepped too seldom still fails
    // here on size.
    EXPECT_EQ(seen, c.frames);
  }
  // The loops never return, so each frame was still suspended when its world went out of scope at
  // the end of the case.
  EXPECT_EQ(alive, 0) << "every frame freed with its world";
}

TEST_F(Routines, WaitsCountGameTimeSoTimeScaleZeroHoldsThem) {
  host.StartRoutine(WaitLoop(&world, &frames, 0.1f, &alive));
  // The 0.1 s wait is already pending when time stops, so this checks that a wait under way is
  // held, not just a new one.
  world.SetTimeScale(0.0f);
  RunFrames(60);
  EXPECT_THAT(frames, ElementsAre(0u));
  world.SetTimeScale(1.0f);
  RunSeconds(0.1);
  // The frame counter keeps running at time scale zero: 60 held frames plus the 6 frames of 1/60 s
  // that make up 0.1 s give 66.
  EXPECT_THAT(frames, ElementsAre(0u, 66u));
}

TEST_F(Routines, StopOneStopAllAndEndedHandles) {
  const auto a = host.StartRoutine(NextFrameLoop(&world, &frames));
  const auto b = host.StartRoutine(WaitLoop(&world, &frames, 1.0f, &alive));
  EXPECT_EQ(world.Routines().RunningCount(), 2u);
  EXPECT_TRUE(host.StopRoutine(a));
  EXPECT_FALSE(host.StopRoutine(a)) << "an ended handle does nothing";
  // A default handle names no routine. Stopping it returns false and, like stopping an ended one,
  // logs nothing, as the last check of this test shows.
  EXPECT_FALSE(host.StopRoutine(engine::RoutineHandle{}));
  EXPECT_FALSE(host.IsRoutineRunning(a));
  EXPECT_TRUE(host.IsRoutineRunning(b));
  host.StopAllRoutines();
  EXPECT_FALSE(host.IsRoutineRunning(b));
  // No frame is stepped between the stop and this check, so freeing cannot be left to the next
  // routine pass.
  EXPECT_EQ(alive, 0) << "stopped frames are freed at once";
  // Drops the two start entries, so whatever appears afterwards would come from a routine that
  // outlived its stop.
  frames.clear();
  RunFrames(3);
  EXPECT_THAT(frames, IsEmpty());
  EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(Routines, AnotherComponentsHandleIsNotStopped) {
  Host& other = world.CreateObject("other").AddComponent<Host>();
  const auto handle = other.StartRoutine(NextFrameLoop(&world, &frames));
  // Unlike an ended or empty handle, a live handle owned by another component also logs an error,
  // and the routine keeps running.
  EXPECT_FALSE(host.StopRoutine(handle));
  EXPECT_TRUE(other.IsRoutineRunning(handle));
  EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("belongs to another component")));
}

TEST_F(Routines, DestroyedComponentsRoutinesNeverResumeAndAreFreed) {
  host.StartRoutine(WaitLoop(&world, &frames, 0.0f, &alive));
  world.Destroy(&host.GetGameObject());
  // Destroy only marks the object; the frame stays allocated until the step below ends.
  EXPECT_EQ(alive, 1);
  world.Step();  // the routine was due this frame, but its object is on its way out
  EXPECT_THAT(frames, ElementsAre(0u));
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(Routines, DeactivatingTheObjectEndsItsRoutinesAndRefusesNewOnes) {
  host.StartRoutine(WaitLoop(&world, &frames, 0.0f, &alive));
  host.GetGameObject().SetActive(false);
  // Deactivating frees the frame within the call, whereas Destroy leaves it until the end of the
  // frame.
  EXPECT_EQ(alive, 0);
  const auto refused = host.StartRoutine(NextFrameLoop(&world, &frames));
  // The refused routine gets an empty handle and never makes its first step, so it adds nothing to
  // frames.
  EXPECT_TRUE(refused.IsNone());
  EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("\"host\" is inactive")));
  host.GetGameObject().SetActive(true);
  // Reactivating must not revive the routine that was ended: the list still holds only its start
  // entry.
  RunFrames(2);
  EXPECT_THAT(frames, ElementsAre(0u));
  // Disabling the component alone leaves its routines running.
  host.StartRoutine(NextFrameLoop(&world, &frames));
  host.SetEnabled(false);
  world.Step();
  // Three entries: 0 from the first routine, 2 from starting the second one after two frames, and
  // 3 from the step made while the component is disabled.
  EXPECT_EQ(frames.size(), 3u);
}

TEST_F(Routines, NegativeWaitIsAnErrorAndWaitsOneFrame) {
  host.StartRoutine(WaitLoop(&world, &frames, -1.0f, &alive));
  RunFrames(2);
  EXPECT_THAT(frames, ElementsAre(0u, 1u, 2u));
  EXPECT_THAT(log.Errors(), testing::Each(HasSubstr("a wait must be 0 seconds or more")));
  // One error for each wait entered: in the first step, in frame 1 and in frame 2. The third wait
  // is still pending when the test ends.
  EXPECT_EQ(log.Errors().size(), 3u);
}

engine::Routine Child(const engine::World* world, std::vector<std::string>* steps) {
  steps->push_back("child start " + std::to_string(world->GetTime().FrameCount()));
  // 0.05 s is three steps of 1/60 s, so a child started in frame 0 ends in frame 3.
  co_await engine::WaitSeconds(0.05f);
  steps->push_back("child end " + std::to_string(world->GetTime().FrameCount()));
}

engine::Routine Parent(const engine::World* world, std::vector<std::string>* steps, int* alive) {
  FrameGuard guard(alive);
  steps->push_back("parent start");
  // The child makes its first step inside this await, and the parent goes on in the same frame in
  // which the child ends.
  co_await Child(world, steps);
  steps->push_back("parent after child " + std::to_string(world->GetTime().FrameCount()));
  co_await engine::NextFrame();
  steps->push_back("parent end " + std::to_string(world->GetTime().FrameCount()));
}

TEST_F(Routines, AwaitingARoutineRunsItNestedToItsEnd) {
  std::vector<std::string> steps;
  const auto handle = host.StartRoutine(Parent(&world, &steps, &alive));
  EXPECT_THAT(steps, ElementsAre("parent start", "child start 0"));
  RunFrames(5);
  // The child's end and the parent's next line share frame 3; only the explicit NextFrame moves
  // the last line to frame 4.
  EXPECT_THAT(steps, ElementsAre("parent start", "child start 0", "child end 3",
                                 "parent after child 3", "parent end 4"));
  EXPECT_FALSE(host.IsRoutineRunning(handle));
  EXPECT_EQ(alive, 0);
}

TEST_F(Routines, StoppingDuringANestedWaitFreesBothFrames) {
  std::vector<std::string> steps;
  const auto handle = host.StartRoutine(Parent(&world, &steps, &alive));
  world.Step();
  EXPECT_TRUE(host.StopRoutine(handle));
  // The guard is a local of Parent, which is suspended in its await on Child when the stop comes.
  EXPECT_EQ(alive, 0);
  RunFrames(5);
  // Only "parent start" and "child start 0" were written; five more frames would have been enough
  // for both routines to finish.
  EXPECT_EQ(steps.size(), 2u);
}

// Three levels deep; `wait` decides whether the innermost one waits a frame or ends at once.
engine::Routine Leaf(int* count, bool wait) {
  // With wait false no await is reached, so the routine ends within its first step and its caller
  // continues at once.
  if (wait) co_await engine::NextFrame();
  ++*count;
}
engine::Routine Middle(int* count, bool wait) {
  co_await Leaf(count, wait);
  // This second leaf never waits, so a Middle adds 2 to the count and takes at most one frame.
  co_await Leaf(count, false);
}
engine::Routine ManyNested(int* count, int rounds, bool wait, std::vector<uint64_t>* ends,
                           const engine::World* world) {
  // With wait true each round costs one frame, so 3 rounds end 3 frames after the start; with wait
  // false all rounds finish inside StartRoutine.
  for (int i = 0; i < rounds; ++i) co_await Middle(count, wait);
  ends->push_back(world->GetTime().FrameCount());
}

// Nested routines that end one after another hand their callers back without the stack
// growing: a hundred thousand of them would overflow it otherwise.
TEST_F(Routines, ManyNestedRoutinesEndingInARowKeepTheStackFlat) {
  struct Case {
    int rounds;
    bool wait;
    uint64_t endFrame;
  };
  for (const Case c : {Case{100000, false, 0}, Case{3, true, 3}}) {
    int count = 0;
    std::vector<uint64_t> ends;
    // Both cases share the fixture's world, so the second starts at frame 4 and the end frame has
    // to be taken relative to this.
    const uint64_t start = world.GetTime().FrameCount();
    const auto handle = host.StartRoutine(ManyNested(&count, c.rounds, c.wait, &ends, &world));
    RunFrames(4);
    EXPECT_EQ(count, 2 * c.rounds) << c.rounds;
    EXPECT_THAT(ends, ElementsAre(start + c.endFrame)) << c.rounds;
    EXPECT_FALSE(host.IsRoutineRunning(handle));
  }
}

engine::Routine Throws(std::vector<std::string>* steps) {
  steps->push_back("before");
  // Waiting first moves the throw out of StartRoutine and into a later frame's routine pass.
  co_await engine::NextFrame();
  throw std::runtime_error("boom");
}

engine::Routine CallsThrower(std::vector<std::string>* steps) {
  // The exception leaves Throws through this await; nothing catches it here, so the line below is
  // never reached.
  co_await Throws(steps);
  steps->push_back("caller went on");
}

TEST_F(Routines, AnExceptionEndsTheWholeRoutineWithAnErrorLine) {
  std::vector<std::string> steps;
  const auto handle = host.StartRoutine(CallsThrower(&steps));
  RunFrames(3);
  EXPECT_THAT(steps, ElementsAre("before"));
  EXPECT_FALSE(host.IsRoutineRunning(handle));
  // One line for the whole nest, not one for each level, and the remaining frames still run.
  EXPECT_THAT(log.Errors(), ElementsAre("Routine ended by an exception: boom"));
}

// A routine that stops itself (and its siblings) from inside a step.
class SelfStopper : public engine::Component {
 public:
  std::vector<std::string> steps;
  engine::RoutineHandle sibling;
  engine::Routine Loop() {
    while (true) {
      co_await engine::NextFrame();
      steps.push_back("step");
      // The routine being stopped is the one now executing, so its frame has to survive this call;
      // the line after it records that the step goes on.
      StopAllRoutines();
      steps.push_back("still in the step");
    }
  }
  // Never stops by itself, so only the StopAllRoutines call in Loop can end it.
  engine::Routine Idle() {
    while (true) co_await engine::NextFrame();
  }
};

TEST_F(Routines, StopAllFromInsideARoutineEndsItAtItsNextWait) {
  auto& stopper = world.CreateObject("stopper").AddComponent<SelfStopper>();
  const auto self = stopper.StartRoutine(stopper.Loop());
  stopper.sibling = stopper.StartRoutine(stopper.Idle());
  RunFrames(3);
  // Three frames would give three such pairs if the loop survived its next wait.
  EXPECT_THAT(stopper.steps, ElementsAre("step", "still in the step"));
  EXPECT_FALSE(stopper.IsRoutineRunning(self));
  EXPECT_FALSE(stopper.IsRoutineRunning(stopper.sibling));
}

}  // namespace
