#pragma once
// The per-world animation runner: tweens of a Transform's local scale, rotation and position
// (jump arcs), sequences of them, and delayed calls. Get it with world.GetSystem<TweenSystem>();
// everything advances in the frame's Animate step (step 6), in creation order.
//
// Timing:
// - Something made before this frame's Animate step (in Update, a routine, between frames) is
//   first advanced in this frame's step, by this frame's delta: the frame it was made in counts,
//   as it does for a task timer started in that frame. Something made during the Animate step
//   (from a callback) is first advanced in the next frame, since this frame's time went to the
//   tween that called it.
// - Tweens run on game time unless told otherwise, so time scale 0 freezes them. The start value
//   is read from the target when the tween starts, after its delay.
// - Time past a loop's end carries into the next loop. Duration 0 finishes on the first advance
//   with the end value, even at time scale 0.
// - A tween or delayed call whose target is gone or being destroyed ends without touching it and
//   without OnComplete; a sequence does when any of its targets goes.
// - Kill marks and the pass sweeps, so killing from any callback is safe.
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/WorldSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TimeBase.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

class Object;
class Transform;
class World;

class TweenSystem : public WorldSystem {
 public:
  TweenSystem() = default;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // Tweens the target's local scale to endScale.
  Tween ScaleTo(Transform& target, Vec3 endScale, float duration);
  // Turns the target's local rotation to the Euler angles (degrees) the shorter way round.
  Tween LocalRotateTo(Transform& target, Vec3 endEulerDegrees, float duration);
  // Moves the target's local position to endPosition along numJumps arcs that rise jumpPower
  // above the straight path (along the parent's up axis). Nothing is rounded on the way; the end
  // is reached exactly at the end.
  Tween LocalJumpTo(Transform& target, Vec3 endPosition, float jumpPower, int numJumps,
                    float duration);
  // Calls fn once `seconds` have passed on the clock given. With a target (an object or a
  // component), it is dropped, uncalled, once the target is gone or being destroyed.
  Tween DelayedCall(float seconds, std::function<void()> fn, TimeBase timeBase = TimeBase::Game,
                    const Object* target = nullptr);
  // An empty sequence, to be filled with Append before it starts.
  Sequence CreateSequence();

  // Ends every tween, sequence and delayed call of target: those made on it (a Transform counts
  // as its object; a component is its own target) and sequences holding any of them. complete:
  // each jumps to its end and runs OnComplete first; a delayed call is called. Tweens that those
  // callbacks start are new and keep running. Returns how many were ended.
  int Kill(const Object& target, bool complete = false);
  int Kill(const Transform& target, bool complete = false);

  // Tweens, sequences and delayed calls not yet ended, not counting tweens inside sequences.
  size_t ActiveCount() const;

  void Animate(World& world) override;

 private:
  friend class Tween;
  friend class Sequence;

  struct Slot {
    uint32_t generation = 1;
    size_t record = 0;
  };

  // --- records and handles (TweenSystem.cpp) ---
  TweenRecord& Create(TweenKind kind, const Object* target);
  Tween MakeTransformTween(TweenKind kind, Transform& target, float duration,
                           const char* operation);
  TweenId IdOf(const TweenRecord& record) const;
  TweenRecord* Find(TweenId id);
  const TweenRecord* Find(TweenId id) const;
  size_t IndexOf(const TweenRecord& record) const { return slots[record.slot].record; }
  // The record, if a setter may still change it; logs why not otherwise.
  TweenRecord* Editable(TweenId id, const char* operation);
  // The same, for settings that are fixed once the tween or its sequence has started.
  TweenRecord* Unstarted(TweenId id, const char* operation);
  bool IsActive(TweenId id) const;
  bool IsPlaying(TweenId id) const;
  void KillOne(TweenId id, bool complete, const char* operation);
  void AppendTween(TweenId sequence, Tween tween);
  void AppendStep(TweenId sequence, SequenceStep step, const char* operation);
  bool Targets(const TweenRecord& record, const World* world, ObjectId target) const;
  void Sweep();

  // --- playback (TweenPlayback.cpp) ---
  Object* LiveTarget(const TweenRecord& record) const;
  // The record's live target (nullptr when it has none); false, with the record ended, once
  // its target is gone.
  bool TargetOrEnd(TweenRecord& record, Object*& target);
  bool SequenceAlive(const TweenRecord& sequence) const;
  void Begin(TweenRecord& record, Object* target);
  void BeginSequence(TweenRecord& sequence);
  void Apply(const TweenRecord& record, Object* target, float position) const;
  // Brings the record to its state `elapsed` seconds in; true once it has finished.
  bool Seek(TweenRecord& record, double elapsed, Object* target);
  void SeekEnd(TweenRecord& record, Object* target);
  void AdvanceTween(size_t index, double delta);
  void AdvanceSequence(size_t index, double delta);
  // Plays the sequence's current pass up to position; false when the sequence stopped.
  bool PlayPass(size_t index, double position, bool completing);
  void RestartPass(SequenceTimeline& timeline);
  void Complete(size_t index);
  void CompleteSequence(size_t index);
  // Marks the record ended (a sequence with its tweens) without running anything.
  void End(TweenRecord& record);
  // Ends the record and runs its OnComplete.
  void Finish(size_t index);

  std::vector<TweenRecord> records;  // creation order
  std::vector<Slot> slots{1};        // slot 0 is never handed out
  std::vector<uint32_t> freeSlots;
  bool needsSweep = false;
  bool animating = false;
};

}  // namespace engine
