// Sequences: what plays in which frame, start values taken at each step, passes, and kills.
#include <cmath>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TweenFixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::Vec3;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Sequences : public tween_tests::TweenFixture {};

TEST_F(Sequences, StepsPlayOneAfterAnotherFrameByFrame) {
  Sequence sequence = tweens.CreateSequence();
  sequence.Append(tweens.ScaleTo(transform, Vec3(2.0f), 0.5f).SetEase(Ease::Linear))
      .AppendInterval(0.25f)
      .AppendCallback([&] {
        Note("callback")();
        // Changes the scale between two steps, so the next tween must start from 4 and not from
        // the 2 the first one left.
        transform.SetLocalScale(Vec3(4.0f));
      })
      .Append(tweens.ScaleTo(transform, Vec3(3.0f), 0.5f).SetEase(Ease::Linear))
      .OnComplete(Note("done"));
  std::vector<float> seen;
  for (int i = 0; i < 6; ++i) {
    RunFrames(1);
    seen.push_back(ScaleX());
  }
  // 0 to 0.5 s: 1 -> 2; the interval; at 0.75 s the callback sets 4; then 4 -> 3 from 0.75 s.
  EXPECT_THAT(seen, ElementsAre(1.5f, 2.0f, 4.0f, 3.5f, 3.0f, 3.0f));
  // The steps add up to 1.25 s, which is five frames of 0.25 s. The sixth frame shows that nothing
  // moves afterwards.
  EXPECT_THAT(journal, ElementsAre("callback@3", "done@5"));
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(Sequences, AppendedTweensWaitForTheirTurn) {
  engine::Transform& later = world.CreateObject("later").GetTransform();
  // No handle is kept, and the sequence plays all the same.
  tweens.CreateSequence().AppendInterval(0.5f).Append(
      tweens.ScaleTo(later, Vec3(2.0f), 0.5f).SetEase(Ease::Linear));
  RunFrames(1);
  EXPECT_EQ(later.LocalScale().x, 1.0f) << "not running by itself";
  later.SetLocalScale(Vec3(0.0f));  // the start value is read when its step begins, at 0.5 s
  RunFrames(2);
  // After 0.75 s the tween is halfway through its 0.5 s, from 0 to 2, which gives 1. A start value
  // read when the tween was made would give 1.5.
  EXPECT_EQ(later.LocalScale().x, 1.0f);
}

TEST_F(Sequences, ALongFrameRunsEveryStepItCrossesInOrder) {
  // One frame of 10 s covers the whole sequence of 1.3 s, so every step begins and ends within it.
  step = 10.0f;
  tweens.CreateSequence()
      .AppendCallback(Note("first"))
      .Append(tweens.LocalRotateTo(transform, Vec3(0, 0, -10), 0.0f))
      .Append(tweens.LocalRotateTo(transform, Vec3(0, 0, 10), 0.3f).OnComplete(Note("turned")))
      .AppendInterval(1.0f)
      .AppendCallback(Note("last"))
      .OnComplete(Note("done"));
  RunFrames(1);
  EXPECT_THAT(journal, ElementsAre("first@1", "turned@1", "last@1", "done@1"));
  // The last rotation wins, so the steps were applied in order and not just the first or the
  // longest.
  EXPECT_NEAR(transform.LocalEulerAngles().z, 10.0f, 1e-3f);
}

// Signed roll in degrees.
float Roll(const engine::Transform& t) {
  // Turns the x axis and measures its angle. atan2 answers between -180 and 180, so a roll of -10
  // reads as -10 and not as 350.
  const Vec3 right = t.LocalRotation() * Vec3(1, 0, 0);
  return glm::degrees(std::atan2(right.y, right.x));
}

TEST_F(Sequences, TheEmojiWobbleLoopsPassAfterPass) {
  step = 0.1f;
  // An odd starting angle makes sure the zero-length first step really sets -10 instead of finding
  // it there.
  transform.SetLocalEulerAngles(Vec3(0, 0, 40));
  const Sequence wobble = tweens.CreateSequence()
                              .Append(tweens.LocalRotateTo(transform, Vec3(0, 0, -10), 0.0f))
                              .Append(tweens.LocalRotateTo(transform, Vec3(0, 0, 10), 0.3f)
                                          .SetEase(Ease::InOutSine)
                                          .SetLoops(6, LoopType::Yoyo))
                              .AppendInterval(0.5f)
                              .SetLoops(-1);
  // Roll after the frame ending at each time, in tenths of a second.
  struct Check {
    int tenths;
    float roll;
  };
  // A pass lasts 6 * 0.3 + 0.5 = 2.3 s. Odd legs end at 10 and even ones at -10, so the pause from
  // 1.8 s on holds -10. The second pass starts at 2.3 s, so its first leg ends at 2.6 s and its
  // last at 4.1 s; the third starts at 4.6 s and reaches 10 at 4.9 s.
  const Check checks[] = {{3, 10.0f},   {6, -10.0f}, {9, 10.0f},   {18, -10.0f}, {20, -10.0f},
                          {23, -10.0f}, {26, 10.0f}, {41, -10.0f}, {49, 10.0f}};
  int frame = 0;
  for (const Check& c : checks) {
    // Check times are absolute, so only the frames since the last check are run.
    RunFrames(c.tenths - frame);
    frame = c.tenths;
    EXPECT_NEAR(Roll(transform), c.roll, 0.05f) << "at " << c.tenths / 10.0f << " s";
  }
  EXPECT_TRUE(wobble.IsPlaying());
  EXPECT_EQ(tweens.ActiveCount(), 1u) << "its tweens are driven by it, not counted apart";
}

TEST_F(Sequences, PassesRepeatCallbacksAndCompleteOnce) {
  tweens.CreateSequence()
      .AppendInterval(0.25f)
      .AppendCallback(Note("tick"))
      .AppendInterval(0.25f)
      .SetLoops(3)
      .OnComplete(Note("done"));
  RunFrames(8);
  // A pass takes 0.5 s, two frames, with its tick after the first. Three passes tick in frames 1,
  // 3 and 5 and end in frame 6.
  EXPECT_THAT(journal, ElementsAre("tick@1", "tick@3", "tick@5", "done@6"));
}

TEST_F(Sequences, ZeroLengthSequencesFinishAtOnceAndRefuseToLoopForEver) {
  const Sequence once =
      tweens.CreateSequence().AppendCallback(Note("set")).OnComplete(Note("done"));
  // Passes that take no time could repeat without end inside a single frame, so this one plays
  // once, logs an error and ends.
  const Sequence endless = tweens.CreateSequence().AppendCallback(Note("again")).SetLoops(-1);
  RunFrames(2);
  EXPECT_THAT(journal, ElementsAre("set@1", "done@1", "again@1"));
  EXPECT_FALSE(once.IsActive());
  EXPECT_FALSE(endless.IsActive());
  EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("cannot loop for ever")));
}

TEST_F(Sequences, RefusesTweensItCannotDrive) {
  Tween running = tweens.ScaleTo(transform, Vec3(2.0f), 1.0f).SetEase(Ease::Linear);
  RunFrames(1);
  Sequence sequence = tweens.CreateSequence();
  Tween fresh = tweens.ScaleTo(transform, Vec3(3.0f), 1.0f);
  // Four appends, three refusals: the first tween has already advanced on its own, "fresh" is
  // accepted once and refused the second time, and the last handle is empty.
  sequence.Append(running).Append(fresh).Append(fresh).Append(Tween());
  EXPECT_THAT(log.Errors(),
              ElementsAre(HasSubstr("already running by itself"),
                          HasSubstr("already in a sequence"), HasSubstr("no tween given")));
  log.Clear();
  // A tween inside a sequence cannot be killed or given another clock through its own handle, as
  // the sequence decides when it runs.
  fresh.Kill();
  fresh.SetTimeBase(engine::TimeBase::Real);
  EXPECT_THAT(log.Errors(),
              ElementsAre(HasSubstr("driven by its sequence"), HasSubstr("sequence's clock")));
  log.Clear();
  // One frame starts the sequence, and from then on its list of steps is closed.
  RunFrames(1);
  sequence.AppendInterval(1.0f).Append(tweens.ScaleTo(transform, Vec3(1.0f), 1.0f));
  EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("AppendInterval: it has already started"),
                                        HasSubstr("Append: it has already started")));
  EXPECT_TRUE(running.IsActive()) << "a refused tween goes on by itself";
}

TEST_F(Sequences, KillWithCompletePlaysTheRestOfThePassAtOnce) {
  engine::Transform& other = world.CreateObject("other").GetTransform();
  Sequence sequence = tweens.CreateSequence()
                          .Append(tweens.ScaleTo(transform, Vec3(2.0f), 1.0f))
                          .AppendCallback(Note("callback"))
                          .Append(tweens.ScaleTo(other, Vec3(5.0f), 1.0f))
                          .SetLoops(-1)
                          .OnComplete(Note("done"));
  RunFrames(1);
  // The kill comes in the first step of an endless loop. It finishes the current pass only, so the
  // callback and the second scale still happen, once, and then OnComplete runs inside this call.
  sequence.Kill(true);
  EXPECT_EQ(ScaleX(), 2.0f);
  EXPECT_EQ(other.LocalScale().x, 5.0f);
  EXPECT_THAT(journal, ElementsAre("callback@1", "done@1"));
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(Sequences, KillWithoutCompleteLeavesEverythingWhereItIs) {
  Sequence sequence = tweens.CreateSequence()
                          .Append(tweens.ScaleTo(transform, Vec3(2.0f), 1.0f).SetEase(Ease::Linear))
                          .AppendCallback(Note("callback"))
                          .OnComplete(Note("done"));
  RunFrames(1);
  sequence.Kill();
  // Eight more frames are 2 s, well past the sequence's full length of 1 s, so a sequence that was
  // still running would have shown itself.
  RunFrames(8);
  EXPECT_EQ(ScaleX(), 1.25f);
  EXPECT_THAT(journal, IsEmpty());
}

TEST_F(Sequences, EndsQuietlyWhenATargetGoesEvenDuringAPause) {
  engine::GameObject& emoji = world.CreateObject("emoji");
  const Sequence wobble =
      tweens.CreateSequence()
          .Append(tweens.LocalRotateTo(emoji.GetTransform(), Vec3(0, 0, 10), 0.25f))
          .AppendInterval(1.0f)
          .AppendCallback(Note("callback"))
          .SetLoops(-1)
          .OnComplete(Note("done"));
  // At 0.5 s the rotation, which took 0.25 s, is over and the interval is playing. No step is
  // using the emoji now, yet its loss must still end the whole sequence, or the next pass would
  // turn a destroyed object.
  RunFrames(2);  // into the pause
  world.Destroy(&emoji);
  RunFrames(8);
  EXPECT_FALSE(wobble.IsActive());
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(Sequences, EndsQuietlyWhenItsOwnTargetGoes) {
  engine::GameObject& screen = world.CreateObject("screen");
  tweens.CreateSequence()
      .AppendInterval(0.5f)
      .AppendCallback(Note("callback"))
      .SetTarget(screen)
      .OnComplete(Note("done"));
  RunFrames(1);
  world.Destroy(&screen);
  // The callback would have been due in frame 2, the first one after the destroy.
  RunFrames(4);
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
