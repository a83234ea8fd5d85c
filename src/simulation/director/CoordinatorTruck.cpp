// What the truck level asks of the director: its segments' slots, the gathering of the
// buyers left waiting, and paying for a segment. The truck goes through these, never through
// the director's lists.
#include <algorithm>
#include <utility>

#include "simulation/director/Coordinator.h"

namespace simulation {

void Coordinator::AddCounterPosition(engine::Ref<engine::GameObject> anchor) {
  counterPositions.push_back(std::move(anchor));
}

void Coordinator::AddMachinePosition(engine::Ref<engine::GameObject> anchor) {
  machinePositions.push_back(std::move(anchor));
}

void Coordinator::TeleportWaitingCustomers(engine::Vec3 position, int perRow, float spacing) {
  perRow = std::max(perRow, 1);
  int placed = 0;
  for (const engine::Ref<Customer>& waiting : waitingCustomers) {
    Customer* customer = waiting.Get();
    if (customer == nullptr) continue;
    // One spot each, so the crowd stands in tidy rows rather than inside itself.
    const int row = placed / perRow;
    const int column = placed % perRow;
    const float x = (static_cast<float>(column) - static_cast<float>(perRow - 1) * 0.5f) * spacing;
    customer->GetTransform().SetPosition(position +
                                         engine::Vec3(x, 0.0f, -static_cast<float>(row) * spacing));
    ++placed;
  }
}

PurchaseCheck Coordinator::CanPay(int32_t price) const {
  PurchaseCheck check;
  check.price = price;
  if (isPaused) {
    check.refusal = PurchaseRefusal::Paused;
  } else if (price < 0) {
    check.price = -1;
    check.refusal = PurchaseRefusal::MaxLevel;
  } else if (Links().Progress().GetCoins() < price) {
    check.refusal = PurchaseRefusal::TooFewCoins;
  } else {
    check.refusal = PurchaseRefusal::None;
  }
  return check;
}

bool Coordinator::Spend(int32_t price) {
  if (!CanPay(price).Allowed()) return false;
  ProgressStore& progress = Links().Progress();
  // CanPay saw coins >= price >= 0, so this stays in range.
  progress.SetCoins(progress.GetCoins() - price);
  UpdateUI();
  return true;
}

}  // namespace simulation
