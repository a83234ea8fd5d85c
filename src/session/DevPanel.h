#pragma once
// The developer panel (--dev only): one small button per developer command, stacked at the
// left edge of the window, each run on the current level's director when pressed; below them
// a group headed "Truck" run on the level's truck; and two that show the reward and failed
// screens.
namespace engine {
class World;
}

namespace app {

void BuildDevPanel(engine::World& world);

}  // namespace app
