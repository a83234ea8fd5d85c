#pragma once
// The start-up scene: the four managers, each on its own object, created in the order that
// start-up needs. StateManager first, so the record is loaded before anything can ask for
// it; UIManager and LevelManager next, so both exist before any level starts; GameManager
// last, since its Initialize starts the SDK, whose ready report starts the saved level. The
// earnings while away follow, on an object of their own.
#include "content/GameContent.h"
#include "engine/scene/World.h"
#include "flow/GameServices.h"

namespace flow {

struct StartupScene {
  engine::GameObject* stateManager = nullptr;
  engine::GameObject* uiManager = nullptr;
  engine::GameObject* levelManager = nullptr;
  engine::GameObject* gameManager = nullptr;
  engine::GameObject* offlineEarnings = nullptr;  // carries OfflineEarnings
};

// Builds the start-up scene in `world` from loaded content. The first level comes once the
// SDK reports ready (the local SDK: in the next frame).
StartupScene BuildStartupScene(engine::World& world, const content::GameContent& gameContent,
                               GameServices& services);

}  // namespace flow
