// Delayed calls: the frame they run in, real against game time, and targets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TweenFixture.h"

namespace {

using engine::TimeBase;
using testing::ElementsAre;
using testing::IsEmpty;
using tween_tests::Hooks;

class DelayedCalls : public tween_tests::TweenFixture {
 protected:
  // Frames here last 1/60 s, so a delay of 0.5 s is due in frame 30.
  DelayedCalls() { step = engine::kFixedStep; }
};

// A zero delay still waits for frame 1 and does not run inside DelayedCall. 0.01 s is less than a
// frame, so it falls due there too.
TEST_F(DelayedCalls, RunInTheFirstFrameWhoseTimeHasReachedTheDelay) {
  tweens.DelayedCall(0.5f, Note("half"));
  tweens.DelayedCall(0.0f, Note("zero"));
  tweens.DelayedCall(0.01f, Note("under a frame"));
  RunFrames(40);
  EXPECT_THAT(journal, ElementsAre("zero@1", "under a frame@1", "half@30"));
}

TEST_F(DelayedCalls, RealTimeRunsThroughAPauseGameTimeWaits) {
  world.SetTimeScale(0.0f);
  tweens.DelayedCall(0.5f, Note("real"), TimeBase::Real);
  tweens.DelayedCall(0.5f, Note("game"), TimeBase::Game);
  RunFrames(40);
  EXPECT_THAT(journal, ElementsAre("real@30"));
  // Game time stood still for 40 frames. At double speed each frame adds 1/30 s, so 0.5 s takes 15
  // more: frame 55.
  world.SetTimeScale(2.0f);
  RunFrames(20);
  EXPECT_THAT(journal, ElementsAre("real@30", "game@55"));
}

TEST_F(DelayedCalls, OneMadeFromACallbackWaitsForTheNextFrame) {
  tweens.DelayedCall(0.0f, [&] {
    Note("outer")();
    // If this ran in the same frame, a callback that keeps scheduling itself with no delay would
    // never let the frame end.
    tweens.DelayedCall(0.0f, Note("inner"));
  });
  RunFrames(3);
  EXPECT_THAT(journal, ElementsAre("outer@1", "inner@2"));
}

TEST_F(DelayedCalls, NeverRunOnceTheirTargetIsGone) {
  Hooks& counter = box.AddComponent<Hooks>();
  engine::GameObject& other = world.CreateObject("other");
  const engine::Tween onComponent =
      tweens.DelayedCall(0.1f, Note("component"), TimeBase::Real, &counter);
  tweens.DelayedCall(0.1f, Note("object"), TimeBase::Real, &other);
  tweens.DelayedCall(0.1f, Note("free"), TimeBase::Real);
  world.Destroy(&counter);
  world.Destroy(&other);
  RunFrames(1);
  EXPECT_FALSE(onComponent.IsActive()) << "dropped at its first advance";
  RunFrames(10);
  // 0.1 s is six frames; both calls with a destroyed target stay silent.
  EXPECT_THAT(journal, ElementsAre("free@6"));
}

}  // namespace
