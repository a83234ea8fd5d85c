#pragma once
// A handle to one tween or delayed call of a TweenSystem, returned by its factory calls for
// chaining:
//   tweens.ScaleTo(model, Vec3(1.5f), 0.2f).SetEase(Ease::OutSine).OnComplete([] { ... });
// It is a small value that may be kept: once the tween has ended every query says so, Kill does
// nothing, and the setters log an error and do nothing. An empty handle (from a refused call)
// does nothing and says nothing. A handle must not outlive its World.
//
// Delay and loops are fixed once the tween starts; ease and OnComplete may change at any time.
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TimeBase.h"
#include "engine/tween/TweenId.h"

namespace engine {

class TweenSystem;

class Tween {
 public:
  Tween() = default;

  Tween& SetEase(Ease ease);
  // Seconds to wait before starting; the start value is read when the wait is over.
  Tween& SetDelay(float seconds);
  // count: 1 plays once, -1 loops for ever. Each yoyo leg lasts the whole duration.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  Tween& SetTimeBase(TimeBase timeBase);
  // Runs once after the last loop; not when the tween is killed without completing or its
  // target goes. Replaces a delayed call's function.
  Tween& OnComplete(std::function<void()> callback);

  // Ends it now. complete: jump to the end value and run OnComplete first.
  void Kill(bool complete = false);
  // Not yet completed or killed (also while waiting out its delay).
  bool IsActive() const;
  // Active and past its delay; inside a sequence, between its start and its end in this pass.
  bool IsPlaying() const;

  TweenId Id() const { return id; }
  bool IsEmpty() const { return id.IsNone(); }

 private:
  friend class TweenSystem;
  friend class Sequence;
  Tween(TweenSystem* system, TweenId id) : system(system), id(id) {}

  TweenSystem* system = nullptr;
  TweenId id;
};

}  // namespace engine
