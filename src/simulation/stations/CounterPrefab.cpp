/*
 * Builds a counter's model, the chef's spot and one waiting spot per authored position, and wires
 * them into the Queue and Counter on the root.
 */
#include "simulation/stations/CounterPrefab.h"

#include <string>

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "simulation/stations/Counter.h"
#include "simulation/products/PieceModel.h"
#include "simulation/stations/Queue.h"

namespace simulation {

engine::Prefab MakeCounterPrefab(const content::CounterDefinition& definition) {
  engine::Prefab prefab;
  prefab.name = definition.name;
  prefab.build = [definition, look = PieceModel(definition.pieces)](engine::GameObject& root) {
    engine::World& world = root.GetWorld();
    auto& queue = root.AddComponent<Queue>();
    auto& counter = root.AddComponent<Counter>();

    look.Build(world.CreateObject("Model", &root.GetTransform()));
    engine::GameObject& takeOrder = world.CreateObject("TakeOrder", &root.GetTransform());
    takeOrder.GetTransform().SetLocalPosition(definition.takeOrderPosition);
    // The order of the authored positions is the order of the line, the ordering spot first. Three
    // positions give Spot0, Spot1 and Spot2.
    for (size_t i = 0; i < definition.waitingPositions.size(); ++i) {
      engine::GameObject& spot =
          world.CreateObject("Spot" + std::to_string(i), &root.GetTransform());
      spot.GetTransform().SetLocalPosition(definition.waitingPositions[i]);
      queue.waitingPositions.emplace_back(&spot);
    }

    // Without this link Counter::IsFull reports a full line and Finish moves nobody up.
    counter.queue = &queue;
    counter.takeOrderPosition = &takeOrder;
  };
  return prefab;
}

}  // namespace simulation
