/*
 * Creates the product immediately, then queues the tasks that wait, take it and stop the machine.
 */
#include "simulation/stations/MachineUser.h"

#include <memory>
#include <vector>

#include "simulation/stations/Machine.h"
#include "simulation/stations/StopMachineTask.h"
#include "simulation/tasks/ProgressTask.h"
#include "simulation/tasks/TakeProductTask.h"

namespace simulation {

void MachineUser::WaitAndTake(Machine& machine, float duration) {
  Product* product = machine.CreateProduct();
  TaskManager* runner = taskManager.Get();
  if (runner == nullptr) return;
  std::vector<TaskPtr> production;
  production.push_back(std::make_unique<ProgressTask>(progressable.Get(), duration));
  production.push_back(
      std::make_unique<TakeProductTask>(productTaker.Get(), product, kTakeSeconds));
  production.push_back(std::make_unique<StopMachineTask>(&machine));
  // The chef's existing tasks stay behind these: with A and B waiting, the list becomes progress,
  // take, stop, A, B.
  runner->PrependTasks(std::move(production));
}

}  // namespace simulation
