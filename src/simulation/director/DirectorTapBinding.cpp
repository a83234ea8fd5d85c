/*
 * Subscribes to taps on waking and passes those outside the UI to the director's OnTap, which
 * applies the pause rule itself.
 */
#include "simulation/director/DirectorTapBinding.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "simulation/director/Coordinator.h"

namespace simulation {

DirectorTapBinding::DirectorTapBinding(Coordinator& director) : director(&director) {}

void DirectorTapBinding::Awake() {
  GetWorld().GetSystem<engine::InputSystem>().SubscribeTap(
      *this, [this](const engine::Finger& finger) {
        if (finger.isOverUi) return;
        // The director is looked up at each tap, so one already gone or being destroyed is
        // skipped.
        if (Coordinator* target = director.Get();
            target != nullptr && !target->IsBeingDestroyed()) {
          target->OnTap();
        }
      });
}

}  // namespace simulation
