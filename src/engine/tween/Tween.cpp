/*
 * Forwards a tween handle's settings and queries to the record its TweenSystem holds under the id.
 * With no system, setters return the handle unchanged and queries answer false, so a chain on an
 * empty handle runs through harmlessly.
 */
#include "engine/tween/Tween.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/TweenArguments.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
  if (TweenRecord* record = system ? system->Editable(id, "Tween::SetEase") : nullptr) {
    // Playback reads the curve each time it applies a value, so a change midway takes effect at
    // the next one.
    record->ease = ease;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (TweenRecord* record = system ? system->Unstarted(id, "Tween::SetDelay") : nullptr) {
    record->delay = CheckedSeconds(seconds, "Tween::SetDelay", "delay");
  }
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  TweenRecord* record = system ? system->Unstarted(id, "Tween::SetLoops") : nullptr;
  if (record == nullptr) return *this;
  count = CheckedLoops(count, "Tween::SetLoops");
  // A sequence multiplies duration by loops to place its steps, so -1 with 0.3 seconds would give
  // a length of -0.3.
  if (count == -1 && !record->parent.IsNone()) {
    LogError("Tween::SetLoops: a tween inside a sequence cannot loop for ever; playing once");
    count = 1;
  }
  record->loops = count;
  record->loopType = type;
  return *this;
}

Tween& Tween::SetTimeBase(TimeBase timeBase) {
  TweenRecord* record = system ? system->Editable(id, "Tween::SetTimeBase") : nullptr;
  if (record == nullptr) return *this;
  // The Animate pass skips records with a parent, so a clock set here would not be read.
  if (!record->parent.IsNone()) {
    LogError("Tween::SetTimeBase: a tween inside a sequence runs on its sequence's clock");
    return *this;
  }
  record->timeBase = timeBase;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (TweenRecord* record = system ? system->Editable(id, "Tween::OnComplete") : nullptr) {
    record->onComplete = std::move(callback);
  }
  return *this;
}

void Tween::Kill(bool complete) {
  if (system != nullptr) system->KillOne(id, complete, "Tween::Kill");
}

bool Tween::IsActive() const { return system != nullptr && system->IsActive(id); }

bool Tween::IsPlaying() const { return system != nullptr && system->IsPlaying(id); }

}  // namespace engine
