#include "simulation/tasks/TakeProductTask.h"

#include "engine/core/Log.h"

namespace simulation {

void TakeProductTask::Execute(float speed) {
  if (!hasStarted) {
    hasStarted = true;
    ProductTaker* taker = productTaker.Get();
    if (taker == nullptr || taker->IsBeingDestroyed()) {
      engine::LogError("TakeProductTask: the receiving agent is gone");
    } else {
      // A speed of 0 or less would make the hop endless or backward; take it at normal pace.
      taker->Take(product.Get(), speed > 0.0f ? duration / speed : duration);
    }
  }
  duration -= DeltaTime() * speed;
  if (duration <= 0.0f) Finish();
}

}  // namespace simulation
