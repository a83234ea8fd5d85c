#pragma once
// Where a looping tween stands after some time: the loop arithmetic, apart from any target.
#include "engine/tween/LoopType.h"

namespace engine {

struct TweenProgress {
  // Along the forward leg's timeline: 0 at the start value, 1 at the end value, before the ease.
  // A yoyo's backward leg runs it from 1 down to 0.
  float position = 0.0f;
  bool finished = false;
};

// The progress `elapsed` seconds after the start (the delay already taken off). loops is a
// count of at least 1, or -1 for endless. Time past a loop's end carries into the next loop.
// A zero duration is finished at once.
TweenProgress ProgressAt(double elapsed, float duration, int loops, LoopType type);

// Where a finished tween rests: at the start after an even number of yoyo legs, else at the end.
float FinalPosition(int loops, LoopType type);

}  // namespace engine
