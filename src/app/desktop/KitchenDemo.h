#pragma once
// The kitchen demo: the first level's stall with a machine on every anchor (the last one
// merged to level 2) and a chef more than machines (the first merged), cooking on their own:
// queueing at the machines, working them and carrying the products to the counter.
#include "app/desktop/KitchenLoop.h"
#include "content/GameContent.h"
#include "engine/scene/Ref.h"

namespace engine {
class World;
}

namespace app {

struct KitchenDemo {
  engine::Ref<KitchenLoop> loop;
};

// Needs a level, and the chef and machine templates it names; without them it builds nothing
// and the loop is empty. Adds the camera that frames the kitchen.
KitchenDemo BuildKitchenDemo(engine::World& world, const content::GameContent& content);

}  // namespace app
