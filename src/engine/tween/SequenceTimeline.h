#pragma once
// What a sequence plays, in order. Each step starts where the one before it ends; the places
// are worked out when the sequence starts, so tweens may still be configured after Append.
#include <functional>
#include <vector>

#include "engine/tween/TweenId.h"

namespace engine {

struct SequenceStep {
  TweenId tween;                   // none for a callback or an interval
  std::function<void()> callback;  // runs when the playhead reaches the step
  double at = 0.0;                 // start within one pass
  double length = 0.0;             // an interval's seconds, or the tween's delay plus loops
  bool done = false;               // reached its end in the current pass
};

struct SequenceTimeline {
  std::vector<SequenceStep> steps;
  double length = 0.0;  // one pass
  int pass = 0;         // passes played through since the elapsed time was last wound back
};

}  // namespace engine
