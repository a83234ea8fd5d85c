// Making tweens, finding them by id, sequences' steps, Kill, and the sweep. Advancing them
// is in TweenPlayback.cpp.
#include "engine/tween/TweenSystem.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenArguments.h"

namespace engine {
namespace {

bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// --- making ----------------------------------------------------------------------------

TweenRecord& TweenSystem::Create(TweenKind kind, const Object* target) {
  uint32_t slot = 0;
  if (!freeSlots.empty()) {
    slot = freeSlots.back();
    freeSlots.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  // Read before emplace_back, so the size is the index the new record is about to get.
  slots[slot].record = records.size();
  TweenRecord& record = records.emplace_back();
  record.kind = kind;
  record.slot = slot;
  if (target != nullptr) {
    record.world = &target->GetWorld();
    record.target = target->Id();
  }
  return record;
}

Tween TweenSystem::MakeTransformTween(TweenKind kind, Transform& target, float duration,
                                      const char* operation) {
  TweenRecord& record = Create(kind, &target.GetGameObject());
  record.duration = CheckedSeconds(duration, operation, "duration");
  return Tween(this, IdOf(record));
}

Tween TweenSystem::ScaleTo(Transform& target, Vec3 endScale, float duration) {
  if (!IsFinite(endScale)) {
    LogError("TweenSystem::ScaleTo: the end scale must be finite; no tween was made");
    return Tween();
  }
  Tween tween = MakeTransformTween(TweenKind::Scale, target, duration, "TweenSystem::ScaleTo");
  // Find cannot return null here: the record was made just above and nothing has swept since.
  Find(tween.id)->to = endScale;
  return tween;
}

Tween TweenSystem::LocalRotateTo(Transform& target, Vec3 endEulerDegrees, float duration) {
  if (!IsFinite(endEulerDegrees)) {
    LogError("TweenSystem::LocalRotateTo: the end angles must be finite; no tween was made");
    return Tween();
  }
  Tween tween =
      MakeTransformTween(TweenKind::Rotate, target, duration, "TweenSystem::LocalRotateTo");
  Find(tween.id)->toRotation = QuatFromEuler(endEulerDegrees);
  return tween;
}

Tween TweenSystem::LocalJumpTo(Transform& target, Vec3 endPosition, float jumpPower, int numJumps,
                               float duration) {
  if (!IsFinite(endPosition)) {
    LogError("TweenSystem::LocalJumpTo: the end position must be finite; no tween was made");
    return Tween();
  }
  // A bad end position refuses the tween, but a bad power or jump count is replaced and the tween
  // is still made.
  if (!std::isfinite(jumpPower)) {
    LogError("TweenSystem::LocalJumpTo: the jump power must be finite; using 0");
    jumpPower = 0.0f;
  }
  if (numJumps < 1) {
    LogError("TweenSystem::LocalJumpTo: the number of jumps must be 1 or more, got " +
             std::to_string(numJumps) + "; using 1");
    numJumps = 1;
  }
  Tween tween = MakeTransformTween(TweenKind::Jump, target, duration, "TweenSystem::LocalJumpTo");
  TweenRecord& record = *Find(tween.id);
  record.to = endPosition;
  record.jumpPower = jumpPower;
  record.jumps = numJumps;
  return tween;
}

Tween TweenSystem::DelayedCall(float seconds, std::function<void()> fn, TimeBase timeBase,
                               const Object* target) {
  if (!fn) {
    LogError("TweenSystem::DelayedCall: no function given; nothing was scheduled");
    return Tween();
  }
  TweenRecord& record = Create(TweenKind::Call, target);
  // The wait is stored as the duration, not as the record's delay, and the function as onComplete,
  // so a call is a tween that changes nothing and fires when it finishes.
  record.duration = CheckedSeconds(seconds, "TweenSystem::DelayedCall", "delay");
  record.timeBase = timeBase;
  record.onComplete = std::move(fn);
  return Tween(this, IdOf(record));
}

Sequence TweenSystem::CreateSequence() {
  // A sequence has no target of its own; Targets looks through its steps instead.
  TweenRecord& record = Create(TweenKind::Sequence, nullptr);
  record.timeline = std::make_unique<SequenceTimeline>();
  return Sequence(this, IdOf(record));
}

// --- finding ---------------------------------------------------------------------------

TweenId TweenSystem::IdOf(const TweenRecord& record) const {
  return TweenId{record.slot, slots[record.slot].generation};
}

TweenRecord* TweenSystem::Find(TweenId id) {
  return const_cast<TweenRecord*>(std::as_const(*this).Find(id));
}

// Resolves a handle in two hops, slot then record. A generation mismatch means the slot was freed
// since the id was given out. A record that has ended but is not yet swept is still found, so
// callers have to test ended themselves.
const TweenRecord* TweenSystem::Find(TweenId id) const {
  if (id.IsNone() || id.index >= slots.size()) return nullptr;
  const Slot& slot = slots[id.index];
  if (slot.generation != id.generation || slot.record >= records.size()) return nullptr;
  return &records[slot.record];
}

TweenRecord* TweenSystem::Editable(TweenId id, const char* operation) {
  if (id.IsNone()) return nullptr;  // the call that made the empty handle has said why
  TweenRecord* record = Find(id);
  if (record == nullptr || record->ended) {
    LogError(std::string(operation) + ": it has already ended; nothing was changed");
    return nullptr;
  }
  return record;
}

TweenRecord* TweenSystem::Unstarted(TweenId id, const char* operation) {
  TweenRecord* record = Editable(id, operation);
  if (record == nullptr) return nullptr;
  // For a tween outside any sequence parent is none, so Find gives null and only its own started
  // flag counts. Inside one, a step still waiting its turn is locked as soon as the sequence
  // starts.
  const TweenRecord* sequence = Find(record->parent);
  if (record->started || (sequence != nullptr && sequence->started)) {
    LogError(std::string(operation) + ": it has already started; nothing was changed");
    return nullptr;
  }
  return record;
}

bool TweenSystem::IsActive(TweenId id) const {
  const TweenRecord* record = Find(id);
  return record != nullptr && !record->ended;
}

bool TweenSystem::IsPlaying(TweenId id) const {
  const TweenRecord* record = Find(id);
  if (record == nullptr || record->ended || !record->started) return false;
  // finished matters only inside a sequence, where a tween that reached its end in this pass stays
  // in records without having ended.
  return record->parent.IsNone() || !record->finished;
}

size_t TweenSystem::ActiveCount() const {
  size_t count = 0;
  for (const TweenRecord& record : records) {
    if (!record.ended && record.parent.IsNone()) ++count;
  }
  return count;
}

// --- sequences -------------------------------------------------------------------------

void TweenSystem::AppendStep(TweenId sequence, SequenceStep step, const char* operation) {
  TweenRecord* record = Unstarted(sequence, operation);
  if (record == nullptr) return;
  record->timeline->steps.push_back(std::move(step));
}

void TweenSystem::AppendTween(TweenId sequence, Tween tween) {
  constexpr const char* kOperation = "Sequence::Append";
  if (tween.IsEmpty()) {
    LogError("Sequence::Append: no tween given; nothing was added");
    return;
  }
  if (tween.system != this) {
    LogError("Sequence::Append: the tween belongs to another world; nothing was added");
    return;
  }
  // The order of the tests matters: null is ruled out before any field is read. Testing advanced
  // rather than started also refuses a tween that is still waiting out its delay.
  TweenRecord* child = Find(tween.id);
  const char* refusal = nullptr;
  if (child == nullptr || child->ended) {
    refusal = "the tween has already ended";
  } else if (child->kind == TweenKind::Sequence) {
    refusal = "sequences do not nest";
  } else if (!child->parent.IsNone()) {
    refusal = "the tween is already in a sequence";
  } else if (child->advanced) {
    refusal = "the tween is already running by itself";
  }
  if (refusal != nullptr) {
    LogError(std::string(kOperation) + ": " + refusal + "; nothing was added");
    return;
  }
  // Checked before the child is touched, so a refused append leaves its loops and parent as they
  // were. It adds no records, so child stays valid.
  if (Unstarted(sequence, kOperation) == nullptr) return;
  if (child->loops == -1) {
    LogError("Sequence::Append: a tween inside a sequence cannot loop for ever; playing once");
    child->loops = 1;
  }
  child->parent = sequence;
  SequenceStep step;
  step.tween = tween.id;
  Find(sequence)->timeline->steps.push_back(std::move(step));
}

// --- kill ------------------------------------------------------------------------------

void TweenSystem::KillOne(TweenId id, bool complete, const char* operation) {
  TweenRecord* record = Find(id);
  // Unlike the setters, killing something already over is silent, so a repeated kill does no harm.
  if (record == nullptr || record->ended) return;  // already over: nothing to do
  if (!record->parent.IsNone()) {
    LogError(std::string(operation) +
             ": the tween is driven by its sequence; kill the sequence instead");
    return;
  }
  if (complete) {
    // Passed as an index because onComplete may create tweens, and growing records would leave a
    // reference dangling.
    Complete(IndexOf(*record));
  } else {
    End(*record);
  }
}

bool TweenSystem::Targets(const TweenRecord& record, const World* world, ObjectId target) const {
  // A record made without a target has a null world, so it cannot match here.
  if (record.world == world && record.target == target) return true;
  if (record.kind != TweenKind::Sequence) return false;
  for (const SequenceStep& step : record.timeline->steps) {
    const TweenRecord* child = Find(step.tween);
    if (child != nullptr && child->world == world && child->target == target) return true;
  }
  return false;
}

int TweenSystem::Kill(const Object& target, bool complete) {
  const World* world = &target.GetWorld();
  const ObjectId id = target.Id();
  int killed = 0;
  // Only what exists now: callbacks run by completing may start new tweens on the target.
  const size_t count = records.size();
  for (size_t i = 0; i < count; ++i) {
    const TweenRecord& record = records[i];
    // ended is tested afresh on each turn, so a record that an earlier callback killed is neither
    // ended twice nor counted. Tweens inside a sequence are skipped because the sequence itself
    // matches through Targets and ends with them.
    if (record.ended || !record.parent.IsNone() || !Targets(record, world, id)) continue;
    ++killed;
    if (complete) {
      // After this call `record` may dangle, since a callback can grow records; the loop goes on
      // by index alone. Those indices hold only while no sweep runs in between.
      Complete(i);
    } else {
      End(records[i]);
    }
  }
  return killed;
}

int TweenSystem::Kill(const Transform& target, bool complete) {
  return Kill(target.GetGameObject(), complete);
}

// Closes the gaps left by ended records while keeping creation order. With A, B, C and B ended, C
// moves from index 2 to 1 and its slot is pointed at 1, so C's id still resolves. Indices,
// pointers and references into records do not survive this.
void TweenSystem::Sweep() {
  size_t kept = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    TweenRecord& record = records[i];
    if (record.ended) {
      Slot& slot = slots[record.slot];
      // A slot whose generation would wrap is retired, so no old id can match again.
      if (slot.generation != std::numeric_limits<uint32_t>::max()) {
        // Raised before the slot is offered again, so ids of the old record stop matching.
        ++slot.generation;
        freeSlots.push_back(record.slot);
      }
      // A retired slot keeps its generation, so its last id still matches there; this out-of-range
      // index is what makes Find return null for it.
      slot.record = std::numeric_limits<size_t>::max();
      continue;
    }
    // Skipped when nothing has shifted yet, as moving a record onto itself could empty its
    // function or timeline.
    if (kept != i) records[kept] = std::move(record);
    slots[records[kept].slot].record = kept;
    ++kept;
  }
  // Drops the tail, which holds only ended or moved-from records.
  records.erase(records.begin() + static_cast<std::ptrdiff_t>(kept), records.end());
  needsSweep = false;
}

}  // namespace engine
