// Single tweens on a Transform: timing within the frame, start values, loops, the three kinds,
// and what bad arguments do.
#include <cmath>
#include <limits>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TweenFixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Vec3;
using testing::ElementsAre;
using testing::FloatEq;
using testing::HasSubstr;
using testing::Pointwise;
using tween_tests::Hooks;

// Plays single tweens frame by frame and compares the Transform's scale, rotation or position with
// values worked out by hand. A test makes its tween on the fixture's TweenSystem, chains the
// settings, steps the world with RunFrames and reads the Transform afterwards. Completions land in
// the journal as what@frame and refused arguments in the log, so a test can check when something
// happened as well as that it did. Linear easing and frames of 0.25 s keep the expected numbers
// simple: a tween of 1 s moves a quarter of its way per frame.
class Tweens : public tween_tests::TweenFixture {
 protected:
  // Scale x after each of `frames` frames.
  std::vector<float> ScaleEachFrame(int frames) {
    std::vector<float> seen;
    for (int i = 0; i < frames; ++i) {
      // Running frames here moves the shared world on, so a second call continues where the first
      // stopped; element 0 is the scale at the end of the first frame run.
      RunFrames(1);
      seen.push_back(ScaleX());
    }
    return seen;
  }
};

TEST_F(Tweens, ScaleToReachesTheEndExactlyOnTimeAndCompletesOnce) {
  transform.SetLocalScale(Vec3(1.0f));
  const Tween tween = tweens.ScaleTo(transform, Vec3(1.3f, 2.0f, 0.7f), 1.0f)
                          .SetEase(Ease::Linear)
                          .OnComplete(Note("done"));
  // Each frame adds a quarter of the 0.3 between start and end: 1 + 0.075 = 1.075 after the first.
  EXPECT_THAT(ScaleEachFrame(3), Pointwise(FloatEq(), {1.075f, 1.15f, 1.225f}));
  EXPECT_TRUE(tween.IsPlaying());
  RunFrames(1);
  // Compared without tolerance although 1.3 and 0.7 have no exact float form: the last frame has
  // to leave the given end value, not a sum that may be rounded.
  EXPECT_EQ(transform.LocalScale(), Vec3(1.3f, 2.0f, 0.7f));
  EXPECT_FALSE(tween.IsActive());
  // Three frames past the end would show a second completion in the journal; the one entry is from
  // frame 4, as 4 * 0.25 s = 1 s.
  RunFrames(3);
  EXPECT_THAT(journal, ElementsAre("done@4"));
}

TEST_F(Tweens, AdvanceInTheAnimateStepOfTheFrameTheyWereMadeIn) {
  // Update sees last frame's value, LateUpdate this frame's.
  Hooks& hooks = world.CreateObject("hooks").AddComponent<Hooks>();
  hooks.onUpdate = [&] {
    journal.push_back("update " + std::to_string(ScaleX()));
    // Without the frame check every Update would make another tween. The one made in frame 1 has
    // already advanced by 0.25 when that frame's LateUpdate runs.
    if (Frame() == 1) tweens.ScaleTo(transform, Vec3(2.0f), 1.0f).SetEase(Ease::Linear);
  };
  hooks.onLateUpdate = [&] { journal.push_back("late " + std::to_string(ScaleX())); };
  RunFrames(2);
  EXPECT_THAT(journal,
              ElementsAre("update 1.000000", "late 1.250000", "update 1.250000", "late 1.500000"));
}

TEST_F(Tweens, OneMadeByACallbackDuringTheAnimateStepStartsNextFrame) {
  // The appear animation: up, then back down once the first half completes.
  tweens.ScaleTo(transform, Vec3(1.5f), 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    // Runs at the end of frame 2, when the scale is 1.5. Had this tween advanced in that same
    // frame, the second value seen would be 1.25 instead of 1.5.
    tweens.ScaleTo(transform, Vec3(1.0f), 0.5f).SetEase(Ease::Linear);
  });
  EXPECT_THAT(ScaleEachFrame(5), ElementsAre(1.25f, 1.5f, 1.25f, 1.0f, 1.0f));
}

TEST_F(Tweens, TheStartValueIsReadWhenTheDelayIsOver) {
  // 0.3 s is no multiple of the frame, so frame 1 ends with 0.05 s still to wait and frame 2 ends
  // in the middle of the movement.
  tweens.ScaleTo(transform, Vec3(4.0f), 1.0f).SetEase(Ease::Linear).SetDelay(0.3f);
  RunFrames(1);
  EXPECT_EQ(ScaleX(), 1.0f) << "still waiting";
  // Changed while the tween waits, to tell the two possible start values apart: from 2 the next
  // frame gives 2 + 0.2 * (4 - 2) = 2.4, from 1 it would give 1.6.
  transform.SetLocalScale(Vec3(2.0f));
  // Frame 2 ends 0.2 s past the delay: the overshoot counts.
  RunFrames(1);
  EXPECT_FLOAT_EQ(ScaleX(), 2.0f + 0.2f * 2.0f);
}

TEST_F(Tweens, LoopsAtEveryBoundary) {
  struct Case {
    int loops;
    LoopType type;
    std::vector<float> scales;  // after each frame of 0.25 s, for a 1 s tween from 0 to 1
    int completedAt;            // frame of OnComplete; 0 for never
  };
  const Case cases[] = {
      {1, LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1.0f, 1.0f}, 4},
      {2, LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f}, 8},
      {3,
       LoopType::Yoyo,
       {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f},
       12},
      // Restart: the exact boundary is the first instant of the next loop.
      {2, LoopType::Restart, {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f}, 8},
      {-1, LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f}, 0},
      {-1, LoopType::Restart, {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 0.0f, 0.25f}, 0},
  };
  // The cases share one transform and one frame counter, so each resets the scale and the journal
  // before it makes its tween.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.loops << (c.type == LoopType::Yoyo ? " yoyo" : ""));
    transform.SetLocalScale(Vec3(0.0f));
    journal.clear();
    const Tween tween = tweens.ScaleTo(transform, Vec3(1.0f), 1.0f)
                            .SetEase(Ease::Linear)
                            .SetLoops(c.loops, c.type)
                            .OnComplete(Note("done"));
    // Taken before any frame of this case runs, so completedAt counts from here: with first = 5, a
    // completion in the fourth frame is logged as done@9.
    const uint64_t first = Frame();
    // The finite cases list one frame more than the tween needs, which shows that the final value
    // stays put after completion.
    const std::vector<float> seen = ScaleEachFrame(static_cast<int>(c.scales.size()));
    EXPECT_EQ(seen, c.scales);
    if (c.completedAt > 0) {
      EXPECT_THAT(journal, ElementsAre("done@" + std::to_string(first + c.completedAt)));
    } else {
      EXPECT_TRUE(journal.empty());
      EXPECT_TRUE(tween.IsActive());
      // An endless tween would go on writing the scale during the next case.
      tweens.Kill(transform);
    }
  }
}

TEST_F(Tweens, OvershootCarriesAcrossLoopBoundaries) {
  struct Case {
    float delta;
    LoopType type;
    float scale;
  };
  const Case cases[] = {
      {1.25f, LoopType::Yoyo, 0.75f},     // a quarter of the way into the leg back
      {2.5f, LoopType::Yoyo, 0.5f},       // two legs and a half
      {1.25f, LoopType::Restart, 0.25f},  // a quarter into the second loop
  };
  for (const Case& c : cases) {
    // A world of its own for each case, so the single long step below is the first the tween sees
    // and nothing is left over from the case before.
    engine::World w(1);
    engine::Transform& t = w.CreateObject("t").GetTransform();
    t.SetLocalScale(Vec3(0.0f));
    w.GetSystem<engine::TweenSystem>()
        .ScaleTo(t, Vec3(1.0f), 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, c.type);
    // The whole delta arrives in one frame. With 1.25 s and Yoyo, 1 s goes into the leg up and
    // 0.25 s into the leg back, giving 0.75; stopping at the boundary would give 1.
    w.Step(c.delta);
    EXPECT_FLOAT_EQ(t.LocalScale().x, c.scale) << c.delta;
  }
}

TEST_F(Tweens, AYoyoLegPlaysTheEaseBackward) {
  transform.SetLocalScale(Vec3(0.0f));
  tweens.ScaleTo(transform, Vec3(1.0f), 1.0f).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
  const std::vector<float> seen = ScaleEachFrame(5);
  EXPECT_FLOAT_EQ(seen[0], engine::Evaluate(Ease::OutQuad, 0.25f));
  // The fifth frame is 0.25 s into the leg back, where the curve read backward is at 0.75, that is
  // 1 - 0.25 * 0.25 = 0.9375. Easing the way back afresh would give 1 - 0.4375 = 0.5625. A linear
  // ease could not tell the two apart.
  EXPECT_FLOAT_EQ(seen[4], engine::Evaluate(Ease::OutQuad, 0.75f));
}

TEST_F(Tweens, DurationZeroFinishesOnTheFirstAdvanceEvenWhilePaused) {
  // Game time stands still from here on, so only a tween that needs no time can finish.
  world.SetTimeScale(0.0f);
  transform.SetLocalScale(Vec3(0.5f));
  tweens.ScaleTo(transform, Vec3(3.0f), 0.0f).OnComplete(Note("done"));
  engine::GameObject& other = world.CreateObject("other");
  other.GetTransform().SetLocalScale(Vec3(0.5f));
  tweens.ScaleTo(other.GetTransform(), Vec3(3.0f), 0.0f).SetLoops(2, LoopType::Yoyo);
  RunFrames(1);
  EXPECT_EQ(ScaleX(), 3.0f);
  EXPECT_EQ(other.GetTransform().LocalScale().x, 0.5f) << "two legs end where they began";
  EXPECT_THAT(journal, ElementsAre("done@1"));
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(Tweens, EndlessLoopsOfDurationZeroPlayOnceWithAnError) {
  // Legs that take no time would never use up a frame, so an endless number of them has no end to
  // reach; the tween plays a single leg to 2 and is over.
  const Tween tween = tweens.ScaleTo(transform, Vec3(2.0f), 0.0f).SetLoops(-1);
  RunFrames(1);
  EXPECT_EQ(ScaleX(), 2.0f);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("cannot loop for ever")));
}

TEST_F(Tweens, GameTimeFreezesAtTimeScaleZeroRealTimeDoesNot) {
  engine::Transform& clock = world.CreateObject("clock").GetTransform();
  tweens.ScaleTo(transform, Vec3(2.0f), 1.0f).SetEase(Ease::Linear);
  tweens.ScaleTo(clock, Vec3(2.0f), 1.0f).SetEase(Ease::Linear).SetTimeBase(engine::TimeBase::Real);
  RunFrames(1);
  world.SetTimeScale(0.0f);
  RunFrames(2);
  // Only the first of the three frames counted in game time, so this is one quarter of the way,
  // while the real-time tween has had all three.
  EXPECT_EQ(ScaleX(), 1.25f);
  EXPECT_EQ(clock.LocalScale().x, 1.75f);
  world.SetTimeScale(1.0f);
  RunFrames(1);
  EXPECT_EQ(ScaleX(), 1.5f);
}

// Signed yaw in degrees, in (-180, 180].
float Yaw(const engine::Transform& t) {
  // Turns the z axis by the rotation and measures its angle in the xz plane, so 350 degrees reads
  // as -10 and values on both sides of zero can be compared directly.
  const Vec3 forward = t.LocalRotation() * Vec3(0, 0, 1);
  return glm::degrees(std::atan2(forward.x, forward.z));
}

TEST_F(Tweens, RotationTakesTheShorterTurn) {
  transform.SetLocalEulerAngles(Vec3(0, 350, 0));
  // From 350 to 10 is 20 degrees through zero, or 340 the other way. The short turn goes 5 degrees
  // a frame: -10, -5, 0, 5, 10.
  tweens.LocalRotateTo(transform, Vec3(0, 10, 0), 1.0f).SetEase(Ease::Linear);
  std::vector<float> yaws;
  for (int i = 0; i < 4; ++i) {
    RunFrames(1);
    yaws.push_back(Yaw(transform));
  }
  EXPECT_NEAR(yaws[0], -5.0f, 1e-3f);
  EXPECT_NEAR(yaws[1], 0.0f, 1e-3f);
  EXPECT_NEAR(yaws[2], 5.0f, 1e-3f);
  EXPECT_EQ(transform.LocalRotation(), glm::normalize(engine::QuatFromEuler(Vec3(0, 10, 0))));
}

TEST_F(Tweens, RotationToEulerAnglesOnEveryAxis) {
  tweens.LocalRotateTo(transform, Vec3(30, 200, -10), 0.5f);
  RunFrames(2);
  const Vec3 euler = transform.LocalEulerAngles();
  EXPECT_NEAR(euler.x, 30.0f, 1e-3f);
  EXPECT_NEAR(euler.y, 200.0f, 1e-3f);
  // The target of -10 reads back as 350, the same angle within one positive turn.
  EXPECT_NEAR(euler.z, 350.0f, 1e-3f);
}

TEST_F(Tweens, JumpRisesToItsPowerAndLandsExactlyOnTheEnd) {
  transform.SetLocalPosition(Vec3(0.1f, 1.0f, 0.0f));
  const Vec3 end(1.3f, 2.0f, -0.7f);
  // Power 0.5, one jump, 1 s. The arc is added to the straight line from start to end: at a
  // quarter of the time the line is at y = 1.25 and the arc at 4 * 0.25 * 0.75 = 0.75 of its
  // power.
  tweens.LocalJumpTo(transform, end, 0.5f, 1, 1.0f).SetEase(Ease::Linear);
  RunFrames(1);
  // A quarter along the ground line, three quarters of the way up the arc; nothing rounded.
  EXPECT_FLOAT_EQ(transform.LocalPosition().x, 0.4f);
  EXPECT_FLOAT_EQ(transform.LocalPosition().y, 1.25f + 0.5f * 0.75f);
  RunFrames(1);
  EXPECT_FLOAT_EQ(transform.LocalPosition().y, 1.5f + 0.5f) << "the peak, at half time";
  RunFrames(2);
  EXPECT_EQ(transform.LocalPosition(), end);
}

TEST_F(Tweens, SeveralJumpsTouchTheGroundLineBetweenArcs) {
  // Two jumps share the 1 s, so each lasts two frames: frames 1 and 3 end at a peak, frames 2 and
  // 4 on the ground.
  tweens.LocalJumpTo(transform, Vec3(4, 0, 0), 1.0f, 2, 1.0f).SetEase(Ease::Linear);
  std::vector<float> heights;
  for (int i = 0; i < 4; ++i) {
    RunFrames(1);
    heights.push_back(transform.LocalPosition().y);
  }
  EXPECT_THAT(heights, ElementsAre(1.0f, 0.0f, 1.0f, 0.0f));
  EXPECT_EQ(transform.LocalPosition(), Vec3(4, 0, 0));
}

TEST_F(Tweens, AJumpWithNoEaseRisesEarlyAndSettlesSoftly) {
  // Frames of 0.25 s are too coarse to locate the peak; at 0.01 s the frame number is also the
  // time in hundredths.
  step = 1.0f / 100.0f;
  tweens.LocalJumpTo(transform, Vec3(0, 0, 2), 0.5f, 1, 1.0f);
  float peak = 0.0f;
  int peakFrame = 0;
  float lastMove = 0.0f;
  for (int frame = 1; frame <= 100; ++frame) {
    const float before = transform.LocalPosition().z;
    RunFrames(1);
    if (transform.LocalPosition().y > peak) {
      peak = transform.LocalPosition().y;
      peakFrame = frame;
    }
    // Overwritten each time, so it ends as the move of frame 100. Out-quad leaves 2 * 0.01 * 0.01
    // = 0.0002 for that frame, where a linear ease would move 0.02.
    lastMove = transform.LocalPosition().z - before;
  }
  EXPECT_NEAR(peak, 0.5f, 1e-3f);
  EXPECT_NEAR(peakFrame, 29, 1) << "the out-quad curve is half way at t = 1 - sqrt(1/2)";
  EXPECT_LT(lastMove, 0.001f) << "slow at the landing";
  EXPECT_EQ(transform.LocalPosition(), Vec3(0, 0, 2));
}

TEST_F(Tweens, BadArgumentsDoSomethingSafeAndSaySo) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A refused tween yields an empty handle that still accepts the chained call, so callers need no
  // check of their own before chaining.
  EXPECT_TRUE(tweens.ScaleTo(transform, Vec3(nan), 1.0f).SetEase(Ease::Linear).IsEmpty());
  EXPECT_TRUE(tweens.LocalRotateTo(transform, Vec3(0, nan, 0), 1.0f).IsEmpty());
  EXPECT_TRUE(tweens.DelayedCall(1.0f, nullptr).IsEmpty());
  EXPECT_EQ(log.Errors().size(), 3u) << "one line each, none for chaining on the empty handle";
  log.Clear();

  // Here the tween is made and each bad value replaced: duration -1 by 0, loop count 0 by 1, the
  // NaN delay by none. It therefore finishes in the next frame.
  tweens.ScaleTo(transform, Vec3(2.0f), -1.0f).SetLoops(0).SetDelay(nan);
  engine::Transform& jumper = world.CreateObject("jumper").GetTransform();
  tweens.LocalJumpTo(jumper, Vec3(1, 0, 0), 1.0f, 0, 1.0f).SetEase(Ease::Linear);
  EXPECT_THAT(
      log.Errors(),
      ElementsAre(HasSubstr("ScaleTo: the duration"), HasSubstr("SetLoops: the count"),
                  HasSubstr("SetDelay: the delay"), HasSubstr("LocalJumpTo: the number of jumps")));
  RunFrames(1);
  EXPECT_EQ(ScaleX(), 2.0f) << "duration 0, once, no delay";
  EXPECT_FLOAT_EQ(jumper.LocalPosition().y, 0.75f) << "one jump";
}

TEST_F(Tweens, AnEndedHandleAnswersForItselfAfterItsSlotIsReused) {
  const Tween first = tweens.ScaleTo(transform, Vec3(2.0f), 0.0f);
  RunFrames(1);  // completes and is swept
  const Tween second = tweens.ScaleTo(transform, Vec3(3.0f), 1.0f);
  // Both handles carry the same index, so the index alone cannot decide which tween a handle
  // means; otherwise the Kill below would end the second one.
  EXPECT_EQ(first.Id().index, second.Id().index) << "the slot is reused";
  EXPECT_FALSE(first.IsActive());
  // Kill on an ended tween is silent, while a setter reports it, hence the single error expected
  // below. The copy is needed because the handle is const.
  Tween(first).Kill();
  EXPECT_TRUE(second.IsActive());
  Tween(first).SetEase(Ease::InSine);
  EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("SetEase: it has already ended")));
}

TEST_F(Tweens, DelayAndLoopsAreFixedOnceStarted) {
  Tween tween = tweens.ScaleTo(transform, Vec3(2.0f), 1.0f).SetDelay(0.25f);
  RunFrames(1);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_TRUE(tween.IsPlaying()) << "the delay is over at the end of frame 1";
  tween.SetLoops(3);
  EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("SetLoops: it has already started")));
  // Waits 1 s and has had 0.25 s by the check: a waiting tween is active but not playing.
  const Tween waiting = tweens.ScaleTo(transform, Vec3(2.0f), 1.0f).SetDelay(1.0f);
  RunFrames(1);
  EXPECT_TRUE(waiting.IsActive());
  EXPECT_FALSE(waiting.IsPlaying());
}

}  // namespace
