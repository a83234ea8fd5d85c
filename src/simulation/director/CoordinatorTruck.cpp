// What the truck level asks of the director: its segments' slots and the gathering of the
// buyers left waiting. The truck goes through these, never through the director's lists.
#include <utility>

#include "simulation/director/Coordinator.h"

namespace simulation {

void Coordinator::AddCounterPosition(engine::Ref<engine::GameObject> anchor) {
  counterPositions.push_back(std::move(anchor));
}

void Coordinator::AddMachinePosition(engine::Ref<engine::GameObject> anchor) {
  machinePositions.push_back(std::move(anchor));
}

void Coordinator::TeleportWaitingCustomers(engine::Vec3 position) {
  for (const engine::Ref<Customer>& waiting : waitingCustomers) {
    if (Customer* customer = waiting.Get()) customer->GetTransform().SetPosition(position);
  }
}

}  // namespace simulation
