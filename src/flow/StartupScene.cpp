#include "flow/StartupScene.h"

#include <memory>
#include <vector>

#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/StateManager.h"
#include "simulation/director/DirectedLevel.h"
#include "simulation/director/DirectorLinks.h"
#include "simulation/stations/TemplateLibrary.h"
#include "ui/UIManager.h"

namespace flow {

StartupScene BuildStartupScene(engine::World& world, const content::GameContent& gameContent,
                               GameServices& services) {
  StartupScene scene;
  scene.stateManager = &world.CreateObject("StateManager");
  scene.stateManager->AddComponent<StateManager>(services.dataFolder);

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
    levelData.push_back(simulation::MakeDirectedLevelPrefab(level, templates));
  }
  scene.gameManager = &world.CreateObject("GameManager");
  // The switches are authored values; set before Awake would be ideal, but Initialize reads
  // none of them, so setting them just after is the same.
  auto& game = scene.gameManager->AddComponent<GameManager>(services.sdk, services.haptics,
                                                            std::move(levelData));
  game.resetGameStateOnStart = settings.resetGameStateOnStart;
  game.startGameWithSpecialLevel = settings.startGameWithSpecialLevel;
  game.startLevelIndex = settings.startLevelIndex;
  return scene;
}

}  // namespace flow
