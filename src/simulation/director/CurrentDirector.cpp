/*
 * Keeps a single reference to the director that registered last, stored as its Component base and
 * cast back on lookup.
 */
#include "simulation/director/CurrentDirector.h"

#include "simulation/director/Coordinator.h"

namespace simulation {

Coordinator* CurrentDirector::Get() const {
  engine::Component* live = director.Get();
  if (live == nullptr || live->IsBeingDestroyed()) return nullptr;
  return static_cast<Coordinator*>(live);
}

void CurrentDirector::Register(Coordinator& value) {
  director = static_cast<engine::Component*>(&value);
}

void CurrentDirector::Unregister(const Coordinator& value) {
  // If a newer director has registered before the old one leaves, the comparison keeps the newer
  // entry in place.
  if (director.Get() == static_cast<const engine::Component*>(&value)) director.Reset();
}

}  // namespace simulation
