#include "flow/StartupScene.h"

#include <memory>
#include <vector>

#include "content/LevelPrefab.h"
#include "flow/ExtrasStore.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/OfflineEarnings.h"
#include "flow/StateManager.h"
#include "simulation/director/DirectedLevel.h"
#include "simulation/director/DirectorLinks.h"
#include "simulation/stations/TemplateLibrary.h"
#include "truck/TruckLevel.h"
#include "ui/UIManager.h"
#include "view/CameraDrag.h"
#include "view/CameraFitter.h"

namespace flow {

namespace {

// The level's camera, fitted to the level's authored world rectangle and panned by drags on the
// play area.
engine::Prefab WithCameraRig(engine::Prefab level, const content::LevelCamera& authored) {
  level.build = [build = std::move(level.build), authored](engine::GameObject& root) {
    build(root);
    for (engine::Transform* child : root.GetTransform().Children()) {
      engine::GameObject& object = child->GetGameObject();
      if (object.Name() != content::kLevelCameraName) continue;
      if (authored.fitWidth > 0.0f && authored.fitHeight > 0.0f) {
        object.AddComponent<view::CameraFitter>().size =
            engine::Vec2(authored.fitWidth, authored.fitHeight);
      }
      object.AddComponent<view::CameraDrag>();
    }
  };
  return level;
}

}  // namespace

StartupScene BuildStartupScene(engine::World& world, const content::GameContent& gameContent,
                               GameServices& services) {
  StartupScene scene;
  scene.stateManager = &world.CreateObject("StateManager");
  scene.stateManager->AddComponent<StateManager>(services.dataFolder);
  // What the record has no room for, beside it and loaded with it.
  scene.stateManager->AddComponent<ExtrasStore>(services.dataFolder);

  scene.uiManager = &world.CreateObject("UIManager");
  scene.uiManager->AddComponent<game_ui::UIManager>();

  const content::StartupSettings& settings = gameContent.startup;
  scene.levelManager = &world.CreateObject("LevelManager");
  auto& levels = scene.levelManager->AddComponent<LevelManager>();
  levels.confettiSpawnOffset = settings.confettiSpawnOffset;
  levels.confettiDelay = settings.confettiDelay;
  levels.finishScreenDelay = settings.finishScreenDelay;
  levels.failedScreenDelay = settings.failedScreenDelay;
  levels.rewardCoinCount = settings.rewardCoinCount;

  world.GetSystem<simulation::DirectorLinks>().haptics = &services.haptics;
  // One set of agent and station templates for every level, made once.
  const auto templates = std::make_shared<const simulation::TemplateLibrary>(gameContent);
  std::vector<engine::Prefab> levelData;
  for (const auto& level : gameContent.levels) {
    // The truck goes on last: its camera follows through the rig's drag.
    levelData.push_back(truck::WithTruck(
        WithCameraRig(simulation::MakeDirectedLevelPrefab(level, templates), level->camera),
        level));
  }
  scene.gameManager = &world.CreateObject("GameManager");
  // The switches are authored values; set before Awake would be ideal, but Initialize reads
  // none of them, so setting them just after is the same.
  auto& game = scene.gameManager->AddComponent<GameManager>(services.sdk, services.haptics,
                                                            std::move(levelData));
  game.resetGameStateOnStart = settings.resetGameStateOnStart;
  game.startGameWithSpecialLevel = settings.startGameWithSpecialLevel;
  game.startLevelIndex = settings.startLevelIndex;
  game.wrappedPriceStep = settings.wrappedPriceStep;
  scene.offlineEarnings = &world.CreateObject("OfflineEarnings");
  scene.offlineEarnings->AddComponent<OfflineEarnings>(services.wallClock);
  return scene;
}

}  // namespace flow
