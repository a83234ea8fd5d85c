// Advancing tweens, sequences and delayed calls: the Animate pass, seeking a tween to a time,
// playing a sequence's pass, and completing. Callbacks may make, kill or complete tweens at any
// point, so records are looked up again by index after every callback (the vector may have
// grown); nothing is freed until the sweep at the end of the pass.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Trig.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenProgress.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

// A sequence far shorter than a frame would otherwise replay its steps thousands of times in
// one advance; whole passes beyond this many are skipped.
constexpr double kMaxPassesPerAdvance = 1000.0;

bool AnimatesTransform(TweenKind kind) {
  return kind == TweenKind::Scale || kind == TweenKind::Rotate || kind == TweenKind::Jump;
}

// a + (b - a) * f, exactly a at 0 and exactly b at 1.
Vec3 Mix(Vec3 a, Vec3 b, float f) {
  if (f <= 0.0f) return a;
  if (f >= 1.0f) return b;
  return a + (b - a) * f;
}

// Height of the arcs at fraction f of the whole path: numJumps parabolas, each 1 at its peak.
float ArcHeight(float f, int numJumps) {
  const float along = f * static_cast<float>(numJumps);
  const float within = along - std::floor(along);
  return 4.0f * within * (1.0f - within);
}

}  // namespace

void TweenSystem::Animate(World& world) {
  if (animating) {
    LogError("TweenSystem::Animate called from inside its own pass; ignored");
    return;
  }
  animating = true;
  const double gameDelta = world.GetTime().DeltaTime();
  const double realDelta = world.GetTime().RealDeltaTime();
  // Whatever callbacks make during the pass waits for the next frame.
  const size_t count = records.size();
  for (size_t i = 0; i < count; ++i) {
    const TweenRecord& record = records[i];
    if (record.ended || !record.parent.IsNone()) continue;
    const double delta = record.timeBase == TimeBase::Real ? realDelta : gameDelta;
    if (record.kind == TweenKind::Sequence) {
      AdvanceSequence(i, delta);
    } else {
      AdvanceTween(i, delta);
    }
  }
  animating = false;
  if (needsSweep) Sweep();
}

// --- targets ---------------------------------------------------------------------------

bool TweenSystem::TargetOrEnd(TweenRecord& record, Object*& target) {
  target = nullptr;
  if (record.target.IsNone()) return true;
  target = LiveTarget(record);
  if (target != nullptr) return true;
  End(record);
  return false;
}

Object* TweenSystem::LiveTarget(const TweenRecord& record) const {
  Object* object = ResolveObject(record.world, record.target);
  return object != nullptr && !object->IsBeingDestroyed() ? object : nullptr;
}

bool TweenSystem::SequenceAlive(const TweenRecord& sequence) const {
  if (!sequence.target.IsNone() && LiveTarget(sequence) == nullptr) return false;
  for (const SequenceStep& step : sequence.timeline->steps) {
    const TweenRecord* child = Find(step.tween);
    if (child != nullptr && !child->target.IsNone() && LiveTarget(*child) == nullptr) {
      return false;
    }
  }
  return true;
}

// --- one tween -------------------------------------------------------------------------

void TweenSystem::Begin(TweenRecord& record, Object* target) {
  record.started = true;
  if (record.loops == -1 && record.duration <= 0.0f) {
    LogError("Tween: a tween of duration 0 cannot loop for ever; playing it once");
    record.loops = 1;
  }
  // Only the transform kinds target a GameObject; a delayed call's target may be a component.
  if (target == nullptr || !AnimatesTransform(record.kind)) return;
  const Transform& transform = static_cast<GameObject*>(target)->GetTransform();
  switch (record.kind) {
    case TweenKind::Scale:
      record.from = transform.LocalScale();
      break;
    case TweenKind::Rotate:
      record.fromRotation = transform.LocalRotation();
      break;
    case TweenKind::Jump:
      record.from = transform.LocalPosition();
      break;
    case TweenKind::Call:
    case TweenKind::Sequence:
      break;
  }
}

void TweenSystem::Apply(const TweenRecord& record, Object* target, float position) const {
  if (target == nullptr || !AnimatesTransform(record.kind)) return;
  Transform& transform = static_cast<GameObject*>(target)->GetTransform();
  const float eased = Evaluate(record.ease, position);
  switch (record.kind) {
    case TweenKind::Scale:
      transform.SetLocalScale(Mix(record.from, record.to, eased));
      break;
    case TweenKind::Rotate:
      if (eased <= 0.0f) {
        transform.SetLocalRotation(record.fromRotation);
      } else if (eased >= 1.0f) {
        transform.SetLocalRotation(record.toRotation);
      } else {
        // glm's slerp flips the sign of the end when needed, so it takes the shorter turn.
        transform.SetLocalRotation(Slerp(record.fromRotation, record.toRotation, eased));
      }
      break;
    case TweenKind::Jump: {
      Vec3 position3 = Mix(record.from, record.to, eased);
      position3.y += record.jumpPower * ArcHeight(eased, record.jumps);
      transform.SetLocalPosition(position3);
      break;
    }
    case TweenKind::Call:
    case TweenKind::Sequence:
      break;
  }
}

bool TweenSystem::Seek(TweenRecord& record, double elapsed, Object* target) {
  if (elapsed < record.delay) return false;
  if (!record.started) Begin(record, target);
  const TweenProgress progress =
      ProgressAt(elapsed - record.delay, record.duration, record.loops, record.loopType);
  Apply(record, target, progress.position);
  return progress.finished;
}

void TweenSystem::SeekEnd(TweenRecord& record, Object* target) {
  if (!record.started) Begin(record, target);
  Apply(record, target, FinalPosition(record.loops, record.loopType));
}

void TweenSystem::AdvanceTween(size_t index, double delta) {
  TweenRecord& record = records[index];
  record.advanced = true;
  record.elapsed += delta;
  Object* target = nullptr;
  if (!TargetOrEnd(record, target)) return;
  if (Seek(record, record.elapsed, target)) {
    Finish(index);
    return;
  }
  if (record.loops == -1 && record.started) {
    // Wind endless tweens back by whole periods so the clock keeps its precision.
    const double period =
        static_cast<double>(record.duration) * (record.loopType == LoopType::Yoyo ? 2.0 : 1.0);
    const double played = record.elapsed - record.delay;
    if (played >= period) record.elapsed -= std::floor(played / period) * period;
  }
}

// --- sequences -------------------------------------------------------------------------

void TweenSystem::BeginSequence(TweenRecord& sequence) {
  sequence.started = true;
  SequenceTimeline& timeline = *sequence.timeline;
  double cursor = 0.0;
  for (SequenceStep& step : timeline.steps) {
    step.at = cursor;
    if (const TweenRecord* child = Find(step.tween)) {
      step.length = child->delay + static_cast<double>(child->duration) * child->loops;
    }
    cursor += step.length;
  }
  timeline.length = cursor;
  if (sequence.loops == -1 && timeline.length <= 0.0) {
    LogError("Sequence: a sequence of length 0 cannot loop for ever; playing it once");
    sequence.loops = 1;
  }
}

void TweenSystem::RestartPass(SequenceTimeline& timeline) {
  for (SequenceStep& step : timeline.steps) {
    step.done = false;
    if (TweenRecord* child = Find(step.tween)) child->finished = false;
  }
}

bool TweenSystem::PlayPass(size_t index, double position, bool completing) {
  // The timeline is owned through a pointer and its steps are fixed once it has started, so
  // it stays put while callbacks grow the record vector.
  SequenceTimeline& timeline = *records[index].timeline;
  for (SequenceStep& step : timeline.steps) {
    if (!completing && records[index].ended) return false;
    if (step.at > position) break;
    if (step.done) continue;
    if (step.tween.IsNone()) {
      step.done = true;
      if (step.callback) {
        const std::function<void()> callback = step.callback;  // it may run again next pass
        callback();
      }
      continue;
    }
    TweenRecord* child = Find(step.tween);
    if (child == nullptr) {
      step.done = true;
      continue;
    }
    child->advanced = true;
    Object* target = nullptr;
    if (!child->target.IsNone()) {
      target = LiveTarget(*child);
      if (target == nullptr) {
        End(records[index]);
        return false;
      }
    }
    const double local = position - step.at;
    // Sums of seconds do not always subtract back exactly: reaching the step's length ends it.
    bool finished = local >= step.length;
    if (finished) {
      SeekEnd(*child, target);
    } else {
      finished = Seek(*child, local, target);
    }
    if (!finished) break;  // still playing, so nothing after it has begun
    step.done = true;
    child->finished = true;
    if (child->onComplete) {
      const std::function<void()> callback = child->onComplete;
      callback();
    }
  }
  return completing || !records[index].ended;
}

void TweenSystem::AdvanceSequence(size_t index, double delta) {
  {
    TweenRecord& sequence = records[index];
    sequence.advanced = true;
    sequence.elapsed += delta;
    if (!SequenceAlive(sequence)) {
      End(sequence);
      return;
    }
    if (sequence.elapsed < sequence.delay) return;
    if (!sequence.started) BeginSequence(sequence);
  }
  SequenceTimeline& timeline = *records[index].timeline;
  const int loops = records[index].loops;
  const double length = timeline.length;
  double played = records[index].elapsed - records[index].delay;
  double behind = length > 0.0 ? std::floor(played / length) : static_cast<double>(loops);
  if (loops > 0) {
    behind = std::min(behind, static_cast<double>(loops));
  } else if (behind - timeline.pass > kMaxPassesPerAdvance) {
    const double skipped = behind - timeline.pass - kMaxPassesPerAdvance;
    records[index].elapsed -= skipped * length;
    played -= skipped * length;
    behind -= skipped;
  }
  while (timeline.pass < behind) {
    if (!PlayPass(index, length, false)) return;
    if (loops > 0 && timeline.pass + 1 >= loops) {
      Finish(index);
      return;
    }
    RestartPass(timeline);
    ++timeline.pass;
  }
  if (!PlayPass(index, played - timeline.pass * length, false)) return;
  if (loops == -1 && timeline.pass > 0) {
    records[index].elapsed -= timeline.pass * length;
    timeline.pass = 0;
  }
}

// --- ending ----------------------------------------------------------------------------

void TweenSystem::End(TweenRecord& record) {
  record.ended = true;
  needsSweep = true;
  if (record.kind != TweenKind::Sequence) return;
  for (const SequenceStep& step : record.timeline->steps) {
    if (TweenRecord* child = Find(step.tween)) child->ended = true;
  }
}

void TweenSystem::Finish(size_t index) {
  TweenRecord& record = records[index];
  std::function<void()> callback = std::move(record.onComplete);
  record.onComplete = nullptr;
  End(record);
  if (callback) callback();
}

void TweenSystem::Complete(size_t index) {
  if (records[index].kind == TweenKind::Sequence) {
    CompleteSequence(index);
    return;
  }
  TweenRecord& record = records[index];
  if (record.ended) return;
  Object* target = nullptr;
  if (!TargetOrEnd(record, target)) return;
  SeekEnd(record, target);
  Finish(index);
}

void TweenSystem::CompleteSequence(size_t index) {
  TweenRecord& sequence = records[index];
  if (sequence.ended) return;
  if (!SequenceAlive(sequence)) {
    End(sequence);
    return;
  }
  if (!sequence.started) BeginSequence(sequence);
  // Ended from here on: a kill from one of its callbacks is a no-op, and a pass that was
  // playing it when a callback completed it stops.
  sequence.ended = true;
  needsSweep = true;
  const double length = sequence.timeline->length;
  if (!PlayPass(index, length, true)) return;
  Finish(index);
}

}  // namespace engine
