#pragma once
// The state of one tween, sequence or delayed call, as the TweenSystem keeps it. Targets are
// held by world and id, and resolved again on every advance.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/ObjectId.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/SequenceTimeline.h"
#include "engine/tween/TimeBase.h"
#include "engine/tween/TweenId.h"

namespace engine {

class World;

enum class TweenKind : uint8_t { Scale, Rotate, Jump, Call, Sequence };

struct TweenRecord {
  TweenKind kind = TweenKind::Call;
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  TimeBase timeBase = TimeBase::Game;
  bool advanced = false;  // a pass or its sequence has seen it: too late to append it
  bool started = false;   // past its delay, start value taken
  bool finished = false;  // inside a sequence: reached its end in the current pass
  bool ended = false;     // completed or killed; freed by the next sweep
  int loops = 1;
  int jumps = 1;
  float duration = 0.0f;
  float delay = 0.0f;
  float jumpPower = 0.0f;
  uint32_t slot = 0;
  TweenId parent;        // the sequence that drives it; none when it runs by itself
  double elapsed = 0.0;  // seconds advanced, delay included
  const World* world = nullptr;
  ObjectId target;
  Vec3 from{0.0f};
  Vec3 to{0.0f};
  Quat fromRotation = IdentityQuat();
  Quat toRotation = IdentityQuat();
  std::function<void()> onComplete;  // a delayed call's function too
  std::unique_ptr<SequenceTimeline> timeline;
};

}  // namespace engine
