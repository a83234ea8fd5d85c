#pragma once
// The chef's side of a machine: waiting out the work, taking the product, stopping the machine.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "simulation/products/ProductTaker.h"
#include "simulation/products/Progressable.h"
#include "simulation/tasks/TaskManager.h"

namespace simulation {

class Machine;

class MachineUser : public engine::Component {
 public:
  // Seconds (before the chef's speed) the product takes to hop into the chef's hands.
  static constexpr float kTakeSeconds = 0.5f;

  engine::Ref<TaskManager> taskManager;
  engine::Ref<Progressable> progressable;
  engine::Ref<ProductTaker> productTaker;

  // Puts the production in front of the chef's current task: the bar fills for `duration`,
  // the product is taken, the machine is stopped. The product appears at once.
  void WaitAndTake(Machine& machine, float duration);
};

}  // namespace simulation
