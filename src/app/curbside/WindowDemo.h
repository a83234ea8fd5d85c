#pragma once
// The window demo: one of every drawable thing the engine has, until the game exists. A
// street with people who walk (Animator bob) and a chef who hops (tween sequence), a food
// stall with smoke (particles) and a speech bubble (billboard), and a UI with a button that
// counts clicks into a label and a bar that follows an order timer.
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class World;
}

namespace app {

// What tests and the app reach into after building the demo.
struct WindowDemo {
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> clickLabel;
  engine::Ref<engine::Image> timerFill;
  engine::Ref<engine::Text> timerLabel;
};

inline constexpr float kOrderSeconds = 4.0f;

WindowDemo BuildWindowDemo(engine::World& world);

}  // namespace app
