#pragma once
// The window demo: the kitchen demo (chefs queueing at the machines, working them, carrying
// products to the counter) under a small UI: a title, the count of products served, and a
// button that rushes the kitchen to double speed for a few seconds.
#include "app/desktop/KitchenLoop.h"
#include "content/GameContent.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {
class World;
}

namespace app {

// What tests and the app reach into after building the demo.
struct WindowDemo {
  engine::Ref<KitchenLoop> kitchen;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> servedLabel;
};

inline constexpr float kRushSeconds = 3.0f;

WindowDemo BuildWindowDemo(engine::World& world, const content::GameContent& content);

}  // namespace app
