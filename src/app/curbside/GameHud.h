#pragma once
// A plain top bar for the window until the in-game screen is built: the level and the coins,
// as the director last pushed them to the switchboard.
namespace engine {
class World;
}

namespace app {

void BuildGameHud(engine::World& world);

}  // namespace app
