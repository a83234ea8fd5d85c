/*
 * Drives timed agent tasks frame by frame and checks the frame on which each ends and what it
 * leaves on the bar, the product and the log. Give queues a task on the shared runner, RunFrames
 * steps the world, and the task's state is read afterwards. Runner speed shortens a task, while a
 * time scale of zero stops its clock. A frame of 1/64 s is exact in binary, so frame counts can be
 * compared without slack.
 */
#include <gtest/gtest.h>

#include "AgentFixture.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "simulation/products/Product.h"
#include "simulation/products/ProductTaker.h"
#include "simulation/products/Progressable.h"
#include "simulation/tasks/ProgressTask.h"
#include "simulation/tasks/TakeProductTask.h"
#include "simulation/tasks/WaitTask.h"

namespace {

using engine::Vec3;
using simulation::ProgressTask;
using simulation::TakeProductTask;
using simulation::WaitTask;

class TimedTasksTest : public testing_support::AgentFixture {
 protected:
  // Frames until `done` holds, counting the frame it first holds; -1 past `limit`.
  template <class Done>
  int FramesUntil(Done done, int limit = 2000) {
    // The check comes after the step, so the smallest result is 1, even if the condition already
    // held before the call.
    for (int frame = 1; frame <= limit; ++frame) {
      RunFrames(1);
      if (done()) return frame;
    }
    return -1;
  }
};

// The expected count is duration * 64 / speed, but at least 1, since a task needs one step to
// notice that it is done.
struct TimedCase {
  float duration;
  float speed;
  int frames;  // at 1/64 s a frame
};

class TimedWaitTest : public TimedTasksTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimedWaitTest, FinishesWhenItsScaledTimeIsUp) {
  const TimedCase c = GetParam();
  runner.SetSpeed(c.speed);
  WaitTask* wait = Give<WaitTask>(c.duration);
  EXPECT_EQ(FramesUntil([&] { return wait->Finished(); }), c.frames);
}

// 0.5 s is 32 frames, or 16 at speed 2. Zero and negative durations both end on the first step.
INSTANTIATE_TEST_SUITE_P(Cases, TimedWaitTest,
                         ::testing::Values(TimedCase{0.5f, 1.0f, 32}, TimedCase{0.5f, 2.0f, 16},
                                           TimedCase{0.0f, 1.0f, 1}, TimedCase{-1.0f, 1.0f, 1}));

TEST_F(TimedTasksTest, APausedWaitStandsStillExceptAZeroWait) {
  world.SetTimeScale(0.0f);
  WaitTask* timed = Give<WaitTask>(0.1f);
  RunFrames(20);
  EXPECT_FALSE(timed->Finished());
  EXPECT_FLOAT_EQ(timed->Remaining(), 0.1f);

  // The stalled wait is still at the head and would keep the zero wait behind it from stepping.
  runner.RemoveTask(timed);
  WaitTask* zero = Give<WaitTask>(0.0f);
  RunFrames(1);
  EXPECT_TRUE(zero->Finished());
}

TEST_F(TimedTasksTest, AnUntimedWaitLastsUntilFinishedFromOutside) {
  WaitTask* wait = Give<WaitTask>();
  WaitTask* next = Give<WaitTask>(10.0f);
  RunFrames(200);
  EXPECT_FALSE(wait->Finished());
  // Tasks behind the head do not count down: after 200 frames the second wait still has its full
  // 10 s.
  EXPECT_FLOAT_EQ(next->Remaining(), 10.0f);

  wait->Finish();
  RunFrames(1);  // swept, and the next task steps in the same frame
  EXPECT_EQ(runner.Head(), next);
  EXPECT_FLOAT_EQ(next->Remaining(), 10.0f - 1.0f / 64.0f);
}

class ProgressTaskTest : public TimedTasksTest {
 protected:
  // The bar is a member with its own initializer, so it already exists when this body runs.
  ProgressTaskTest() { progressable.progressBar = &bar; }
  simulation::Progressable& progressable = agent.AddComponent<simulation::Progressable>();
  simulation::ProgressBar& bar = simulation::ProgressBar::Create(agent, Vec3(0.0f, 2.0f, 0.0f));
};

TEST_F(ProgressTaskTest, ShowsFromItsFirstStepFillsLinearlyAndHidesWhenFull) {
  runner.SetSpeed(2.0f);
  Give<WaitTask>(0.25f);
  ProgressTask* work = Give<ProgressTask>(&progressable, 5.0f);
  EXPECT_FALSE(bar.IsShown());
  RunFrames(8);  // the wait: 0.25 s at speed 2
  EXPECT_FALSE(bar.IsShown());
  EXPECT_FALSE(work->HasStarted());

  RunFrames(1);
  EXPECT_TRUE(bar.IsShown());
  // 5 s of work at speed 2 takes 2.5 s, or 160 frames, so one frame fills 1/160.
  EXPECT_NEAR(bar.FillAmount(), 1.0f / 160.0f, 1e-6f);
  RunFrames(79);  // 80 of 160 frames: 2.5 s of work at speed 2
  EXPECT_FLOAT_EQ(bar.FillAmount(), 0.5f);
  // Now 159 frames in, one short of full: the bar must still be up.
  RunFrames(79);
  EXPECT_FALSE(work->Finished());
  EXPECT_TRUE(bar.IsShown());
  RunFrames(1);
  EXPECT_TRUE(work->Finished());
  EXPECT_FALSE(bar.IsShown());
  EXPECT_FLOAT_EQ(bar.FillAmount(), 1.0f);
}

TEST_F(ProgressTaskTest, AnInterruptedTaskKeepsItsBarShownAndFrozen) {
  ProgressTask* work = Give<ProgressTask>(&progressable, 1.0f);
  RunFrames(16);
  // An untimed wait never ends by itself, so it holds the work back for all 30 frames.
  runner.PrependTask(std::make_unique<WaitTask>());
  RunFrames(30);
  EXPECT_TRUE(bar.IsShown());
  // 16 frames are 0.25 s of the 1 s task; the 30 held frames add nothing.
  EXPECT_FLOAT_EQ(bar.FillAmount(), 0.25f);
  EXPECT_FLOAT_EQ(work->RemainingDuration(), 0.75f);

  runner.Head()->Finish();
  // The remaining 0.75 s is 48 frames. The finished wait costs no extra frame, because it is swept
  // and the work steps in the same one.
  EXPECT_EQ(FramesUntil([&] { return work->Finished(); }), 48);
}

TEST_F(ProgressTaskTest, PausedWorkStandsStill) {
  world.SetTimeScale(0.0f);
  ProgressTask* work = Give<ProgressTask>(&progressable, 1.0f);
  RunFrames(10);
  // The first step shows the bar even though no time passes.
  EXPECT_TRUE(bar.IsShown());
  EXPECT_FLOAT_EQ(bar.FillAmount(), 0.0f);
  EXPECT_FALSE(work->Finished());
}

class TakeProductTaskTest : public TimedTasksTest {
 protected:
  TakeProductTaskTest() {
    hands.GetTransform().SetLocalPosition(Vec3(0.0f, 1.0f, 0.0f));
    taker.SetProductHolder(&hands);
    productObject.GetTransform().SetPosition(Vec3(4.0f, 0.0f, 0.0f));
  }
  engine::GameObject& hands = world.CreateObject("Hands", &agent.GetTransform());
  simulation::ProductTaker& taker = agent.AddComponent<simulation::ProductTaker>();
  engine::GameObject& productObject = world.CreateObject("Product");
  simulation::Product& product = productObject.AddComponent<simulation::Product>();
};

TEST_F(TakeProductTaskTest, TheProductHopsIntoTheHandsAndTheTaskEndsWithTheHop) {
  runner.SetSpeed(2.0f);
  TakeProductTask* take = Give<TakeProductTask>(&taker, &product, 0.5f);
  engine::Transform& transform = productObject.GetTransform();

  RunFrames(1);
  EXPECT_EQ(taker.GetProduct(), &product);
  EXPECT_EQ(transform.Parent(), &hands.GetTransform());
  // Re-parented where it stood: one frame in it is still near its old spot.
  EXPECT_LT(glm::distance(transform.Position(), Vec3(4.0f, 0.0f, 0.0f)), 1.0f);

  // The hop takes 0.5 / 2 s = 16 frames and rises 0.5 above the straight path (in the
  // holder's space the path runs from (4, -1, 0) to the origin, so its height is -x / 4).
  float highest = 0.0f;
  // Frame 1 has already run, so this covers the rest of the hop up to the last frame before
  // landing.
  for (int frame = 2; frame <= 15; ++frame) {
    RunFrames(1);
    const Vec3 local = transform.LocalPosition();
    // Adding x / 4 takes the straight path out of the height: at x = 2 the path is at -0.5, so a y
    // of 0 means a rise of 0.5.
    highest = std::max(highest, local.y + local.x / 4.0f);
    EXPECT_FALSE(take->Finished()) << "frame " << frame;
  }
  // The height is sampled only at frame ends, so the top may fall between two samples.
  EXPECT_GT(highest, 0.45f);
  EXPECT_LE(highest, 0.5f + 1e-4f);
  RunFrames(1);
  EXPECT_TRUE(take->Finished());
  EXPECT_EQ(transform.LocalPosition(), Vec3(0.0f));
  EXPECT_EQ(world.GetSystem<engine::TweenSystem>().ActiveCount(), 0u);
}

TEST_F(TakeProductTaskTest, AMissingProductLogsAndTheTaskStillEnds) {
  TakeProductTask* take = Give<TakeProductTask>(&taker, nullptr, 0.25f);
  // A null product does not cut the task short: it still lasts 0.25 s, which is 16 frames.
  EXPECT_EQ(FramesUntil([&] { return take->Finished(); }), 16);
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(taker.GetProduct(), nullptr);
}

}  // namespace
