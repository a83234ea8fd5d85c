#include "simulation/stations/Counter.h"

#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"

namespace simulation {

bool Counter::IsFull() const {
  const Queue* line = queue.Get();
  return line == nullptr || line->Length() >= line->MaxLength();
}

void Counter::SetCustomer(Customer* value) { customer = value; }

Customer* Counter::GetCustomer() const {
  Customer* current = customer.Get();
  return current != nullptr && !current->IsBeingDestroyed() ? current : nullptr;
}

void Counter::Finish() {
  // Tied to the counter: a counter removed with its level within the delay never runs it.
  GetWorld().GetSystem<engine::TweenSystem>().DelayedCall(
      kNextDelaySeconds,
      [this] {
        if (Queue* line = queue.Get(); line != nullptr && !line->IsBeingDestroyed()) line->Next();
      },
      engine::TimeBase::Real, this);
}

void Counter::OnDestroy() { GetWorld().GetSystem<engine::TweenSystem>().Kill(*this); }

}  // namespace simulation
