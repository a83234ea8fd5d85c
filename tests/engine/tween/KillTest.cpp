// Ending tweens early: Kill by target, with and without completing, from inside callbacks, and
// targets that are destroyed while something runs on them.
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
using testing::IsEmpty;
using tween_tests::Hooks;

class Kills : public tween_tests::TweenFixture {
 protected:
  engine::GameObject& other = world.CreateObject("other");
};

TEST_F(Kills, KillByTargetStopsWhereItIs) {
  tweens.ScaleTo(transform, Vec3(2.0f), 1.0f).SetEase(Ease::Linear).OnComplete(Note("scaled"));
  tweens.LocalJumpTo(transform, Vec3(1, 0, 0), 1.0f, 1, 1.0f).OnComplete(Note("jumped"));
  tweens.DelayedCall(0.5f, Note("called"), engine::TimeBase::Game, &box);
  tweens.ScaleTo(other.GetTransform(), Vec3(2.0f), 1.0f).SetEase(Ease::Linear);
  RunFrames(1);
  // Taken after one frame, part of the way along the jump, so the later comparison shows that the
  // arc stopped there.
  const Vec3 position = transform.LocalPosition();
  // Killing by the transform also ends the delayed call that was tied to the box itself: an object
  // and its transform count as one target.
  EXPECT_EQ(tweens.Kill(transform), 3);
  RunFrames(4);
  // Frames last 0.25 s here, so one frame of a linear 1 to 2 scale over a second gives 1.25.
  EXPECT_EQ(ScaleX(), 1.25f);
  EXPECT_EQ(transform.LocalPosition(), position);
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_EQ(other.GetTransform().LocalScale().x, 2.0f) << "another target's tween runs on";
}

TEST_F(Kills, KillWithCompleteJumpsToTheEndsAndRunsOnCompleteAtOnce) {
  // A start other than 1 tells the return to the start value apart from a reset to the default
  // scale.
  transform.SetLocalScale(Vec3(0.5f));
  tweens.ScaleTo(transform, Vec3(2.0f), 1.0f).SetLoops(2, LoopType::Yoyo).OnComplete(Note("yoyo"));
  // With a delay of 5 s this jump has not begun when the kill comes, and completing it must still
  // move the box to its end.
  tweens.LocalJumpTo(transform, Vec3(1, 2, 3), 1.0f, 2, 1.0f)
      .SetDelay(5.0f)
      .OnComplete(Note("jumped"));
  tweens.LocalRotateTo(transform, Vec3(0, 90, 0), 1.0f).SetLoops(-1).OnComplete(Note("turned"));
  tweens.DelayedCall(9.0f, Note("called"), engine::TimeBase::Real, &box);
  RunFrames(1);
  EXPECT_EQ(tweens.Kill(box, true), 4);
  // The callbacks ran inside Kill, before it returned, in the order the tweens were made. They
  // carry frame 1 because no further frame has run.
  EXPECT_THAT(journal, ElementsAre("yoyo@1", "jumped@1", "turned@1", "called@1"));
  EXPECT_EQ(ScaleX(), 0.5f) << "two yoyo legs end where they began";
  EXPECT_EQ(transform.LocalPosition(), Vec3(1, 2, 3)) << "even while still in its delay";
  EXPECT_NEAR(transform.LocalEulerAngles().y, 90.0f, 1e-3f) << "an endless one ends at its end";
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(Kills, KillingFromInsideOnCompleteIsSafe) {
  // Frame 1: the short tween completes and kills one before it, one after it, and itself.
  Tween before = tweens.ScaleTo(other.GetTransform(), Vec3(3.0f), 1.0f).OnComplete(Note("before"));
  // Declared before it is assigned so that the callback can capture it by reference; by the time
  // the callback runs, it holds the real tween.
  Tween self;
  self = tweens.ScaleTo(transform, Vec3(2.0f), 0.25f).OnComplete([&] {
    Note("short")();
    before.Kill();
    tweens.Kill(box, true);  // completes `after`, whose own callback kills more
    // This tween is already completing, so the call must not run its callback again: "short"
    // appears once in the journal.
    self.Kill(true);
  });
  tweens.ScaleTo(transform, Vec3(5.0f), 1.0f).OnComplete([&] {
    Note("after")();
    tweens.Kill(other, true);
    // Reached from inside the Kill that is completing this very tween. Without a guard against
    // that, the two would call each other without end.
    tweens.Kill(box, true);
  });
  RunFrames(3);
  EXPECT_THAT(journal, ElementsAre("short@1", "after@1"));
  // The short tween first reaches 2, then the kill in its callback sends the other one to its end
  // at 5.
  EXPECT_EQ(ScaleX(), 5.0f);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(Kills, ASequenceMayKillItselfFromItsOwnCallback) {
  engine::Sequence sequence = tweens.CreateSequence();
  // Completing from the first callback plays all the later steps inside this call, so "second",
  // "third" and "done" land in frame 1 and the one-second scale jumps to 3.
  sequence.AppendCallback([&] { sequence.Kill(true); })
      .AppendCallback(Note("second"))
      .Append(tweens.ScaleTo(transform, Vec3(3.0f), 1.0f))
      .AppendCallback(Note("third"))
      .OnComplete(Note("done"));
  engine::Sequence quiet = tweens.CreateSequence();
  // Without completing, the steps after this one are dropped, though they would have been due in
  // the same frame.
  quiet.AppendCallback([&] { quiet.Kill(); })
      .AppendCallback(Note("after a quiet kill"))
      .OnComplete(Note("quiet done"));
  RunFrames(2);
  EXPECT_THAT(journal, ElementsAre("second@1", "third@1", "done@1"));
  EXPECT_EQ(ScaleX(), 3.0f);
}

TEST_F(Kills, ATargetDestroyedMidTweenIsNotTouchedAgain) {
  tweens.ScaleTo(transform, Vec3(2.0f), 1.0f).SetEase(Ease::Linear).OnComplete(Note("done"));
  tweens.LocalJumpTo(transform, Vec3(3, 0, 0), 1.0f, 1, 1.0f).OnComplete(Note("jumped"));
  Vec3 position(0.0f);
  Hooks& killer = other.AddComponent<Hooks>();
  killer.onUpdate = [&] {
    // Destroy only marks the box. It stays readable until the frame ends, which is what lets the
    // hook below look at it.
    if (Frame() == 2) world.Destroy(&box);
  };
  // The doomed box is still readable in its last LateUpdate: the tweens left it alone.
  killer.onLateUpdate = [&] {
    if (Frame() == 1) position = transform.LocalPosition();
    if (Frame() != 2) return;
    // Frame 1 left the scale at 1.25. Had the tween advanced once more in frame 2, this would read
    // 1.5.
    journal.push_back("late " + std::to_string(ScaleX()));
    if (transform.LocalPosition() == position) journal.push_back("not moved");
  };
  RunFrames(8);  // box is freed at the end of frame 2; nothing may reach it after that
  EXPECT_THAT(journal, ElementsAre("late 1.250000", "not moved"));
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(Kills, ADoomedTargetIsNotTouchedEvenWhenCompleting) {
  tweens.ScaleTo(transform, Vec3(2.0f), 1.0f).OnComplete(Note("done"));
  world.Destroy(&box);
  // The tween counts as killed, yet neither its end value nor its callback is applied, because the
  // box is already marked for destruction.
  EXPECT_EQ(tweens.Kill(transform, true), 1);
  EXPECT_EQ(ScaleX(), 1.0f);
  EXPECT_THAT(journal, IsEmpty());
}

TEST_F(Kills, KillByComponentEndsWhatWasTiedToIt) {
  Hooks& counter = box.AddComponent<Hooks>();
  tweens.DelayedCall(0.5f, Note("next"), engine::TimeBase::Real, &counter);
  tweens.DelayedCall(0.5f, Note("on the object"), engine::TimeBase::Real, &box);
  Hooks& spare = box.AddComponent<Hooks>();
  tweens.DelayedCall(0.25f, Note("on another component"), engine::TimeBase::Real, &spare);
  EXPECT_EQ(tweens.Kill(counter), 1) << "a component is its own target, apart from its object";
  // 0.25 s falls due in frame 1 and 0.5 s in frame 2. The call tied to the first component would
  // have been due in frame 2 as well.
  RunFrames(2);
  EXPECT_THAT(journal, ElementsAre("on another component@1", "on the object@2"));
}

}  // namespace
