#pragma once
// A handle to a sequence of a TweenSystem: steps played one after another, each starting where
// the one before it ends.
//   tweens.CreateSequence()
//       .Append(tweens.LocalRotateTo(emoji, Vec3(0, 0, -10), 0))
//       .Append(tweens.LocalRotateTo(emoji, Vec3(0, 0, 10), 0.3f).SetLoops(6, LoopType::Yoyo))
//       .AppendInterval(0.5f)
//       .SetLoops(-1);
// Steps are added until the sequence starts (its first advance after its delay); after that the
// timeline is fixed. Tweens appended are driven by the sequence alone, on its clock.
// The sequence ends, quietly, once its target or any of its tweens' targets is gone.
// Like Tween, the handle may be kept, and must not outlive its World.
#include <functional>

#include "engine/tween/TimeBase.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"

namespace engine {

class Object;
class TweenSystem;

class Sequence {
 public:
  Sequence() = default;

  // Plays tween after everything before it. It must be fresh: not yet advanced, not in another
  // sequence, and with a finite loop count (an endless one is played once, with an error).
  Sequence& Append(Tween tween);
  Sequence& AppendInterval(float seconds);
  // Runs callback when the playhead reaches this point, in every pass.
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& SetDelay(float seconds);
  // Passes: 1 plays once, -1 for ever; each pass restarts from the first step.
  Sequence& SetLoops(int count);
  Sequence& SetTimeBase(TimeBase timeBase);
  // Ties it to an object beyond its tweens' targets (for Kill(target) and for ending once the
  // object is gone), as a delayed call's target does.
  Sequence& SetTarget(const Object& target);
  // Runs once after the last pass.
  Sequence& OnComplete(std::function<void()> callback);

  // Ends it now. complete: the rest of the current pass plays at once (its tweens jump to their
  // ends, its callbacks run), then OnComplete.
  void Kill(bool complete = false);
  bool IsActive() const;
  bool IsPlaying() const;

  TweenId Id() const { return id; }
  bool IsEmpty() const { return id.IsNone(); }

 private:
  friend class TweenSystem;
  Sequence(TweenSystem* system, TweenId id) : system(system), id(id) {}

  TweenSystem* system = nullptr;
  TweenId id;
};

}  // namespace engine
