#pragma once
// The developer panel (--dev only): one small button per developer command, stacked at the
// bottom left of the window, each run on the current level's director when pressed.
namespace engine {
class World;
}

namespace app {

void BuildDevPanel(engine::World& world);

}  // namespace app
