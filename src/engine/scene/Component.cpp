/*
 * Forwards a component's requests to its World: enabling goes to RefreshComponent, and the routine
 * calls go to the scheduler, with this component as the owner when starting or stopping.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

void Component::SetEnabled(bool value) {
  if (enabled == value) return;
  enabled = value;
  GetWorld().RefreshComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return GetWorld().Routines().Start(*this, std::move(routine));
}

bool Component::StopRoutine(RoutineHandle handle) {
  return GetWorld().Routines().Stop(*this, handle);
}

void Component::StopAllRoutines() { GetWorld().Routines().StopAll(*this); }

// Answers for any component's routine, since no owner is passed to compare.
bool Component::IsRoutineRunning(RoutineHandle handle) const {
  return GetWorld().Routines().IsRunning(handle);
}

}  // namespace engine
