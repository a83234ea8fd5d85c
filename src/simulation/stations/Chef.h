#pragma once
// The worker agent: walks, runs tasks, queues at machines, works them, carries products and
// shows a progress bar. A merge raises it once to level 2: a new look, a faster walk and its
// own order-taking time.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "simulation/stations/Counter.h"
#include "simulation/stations/MachineUser.h"
#include "simulation/products/ProductTaker.h"
#include "simulation/products/Progressable.h"
#include "simulation/stations/QueueUser.h"
#include "simulation/tasks/Moveable.h"
#include "simulation/tasks/TaskManager.h"

namespace simulation {

class Chef : public engine::Component {
 public:
  // Authored by the template.
  engine::Ref<TaskManager> taskManager;
  engine::Ref<Moveable> moveable;
  engine::Ref<QueueUser> queueUser;
  engine::Ref<MachineUser> machineUser;
  engine::Ref<Progressable> progressable;
  engine::Ref<ProductTaker> productTaker;
  int level = 1;
  float takeOrderDuration = 2.0f;         // seconds at the counter at normal speed
  engine::Ref<engine::GameObject> model;  // what the pop scales
  engine::Ref<engine::GameObject> modelLevel1;
  engine::Ref<engine::GameObject> modelLevel2;
  float takeOrderDurationLevel2 = 2.0f;
  float moveSpeed = 2.5f;  // the walk at level 2; level 1 walks at the Moveable's own

  // Run time: the counter whose order the chef is handling.
  engine::Ref<Counter> currentCounter;

  // The pop it makes when it appears somewhere in particular.
  void Add();
  // To level 2: the level-2 look (whose animator the walk now drives), speed and order time.
  void Upgrade();

  void Start() override;
  void OnDestroy() override;
};

}  // namespace simulation
