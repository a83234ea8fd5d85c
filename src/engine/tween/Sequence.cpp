/*
 * Turns calls on a sequence handle into steps and settings of the record its TweenSystem holds
 * under the id. The handle stores no timeline of its own, so copies of it act on the same
 * sequence. Without a system each call does nothing; setters also skip a record the system does
 * not hand out. Delay and loops are asked for through Unstarted, the other settings through
 * Editable.
 */
#include "engine/tween/Sequence.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/tween/TweenArguments.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

Sequence& Sequence::Append(Tween tween) {
  if (system != nullptr) system->AppendTween(id, tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (system == nullptr) return *this;
  // With neither tween nor callback, the step only pushes later ones back: 0.5 seconds after a
  // step ending at 0.3 puts the next at 0.8.
  SequenceStep step;
  step.length = CheckedSeconds(seconds, "Sequence::AppendInterval", "interval");
  system->AppendStep(id, std::move(step), "Sequence::AppendInterval");
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (system == nullptr) return *this;
  if (!callback) {
    LogError("Sequence::AppendCallback: no function given; nothing was added");
    return *this;
  }
  // Length stays 0, so the following step starts at the same moment, after the callback has run.
  SequenceStep step;
  step.callback = std::move(callback);
  system->AppendStep(id, std::move(step), "Sequence::AppendCallback");
  return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
  if (TweenRecord* record = system ? system->Unstarted(id, "Sequence::SetDelay") : nullptr) {
    record->delay = CheckedSeconds(seconds, "Sequence::SetDelay", "delay");
  }
  return *this;
}

Sequence& Sequence::SetLoops(int count) {
  if (TweenRecord* record = system ? system->Unstarted(id, "Sequence::SetLoops") : nullptr) {
    record->loops = CheckedLoops(count, "Sequence::SetLoops");
  }
  return *this;
}

Sequence& Sequence::SetTimeBase(TimeBase timeBase) {
  if (TweenRecord* record = system ? system->Editable(id, "Sequence::SetTimeBase") : nullptr) {
    record->timeBase = timeBase;
  }
  return *this;
}

Sequence& Sequence::SetTarget(const Object& target) {
  if (TweenRecord* record = system ? system->Editable(id, "Sequence::SetTarget") : nullptr) {
    // World and id are stored together because the target is looked up again through both on each
    // advance.
    record->world = &target.GetWorld();
    record->target = target.Id();
  }
  return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
  if (TweenRecord* record = system ? system->Editable(id, "Sequence::OnComplete") : nullptr) {
    record->onComplete = std::move(callback);
  }
  return *this;
}

void Sequence::Kill(bool complete) {
  if (system != nullptr) system->KillOne(id, complete, "Sequence::Kill");
}

bool Sequence::IsActive() const { return system != nullptr && system->IsActive(id); }

bool Sequence::IsPlaying() const { return system != nullptr && system->IsPlaying(id); }

}  // namespace engine
