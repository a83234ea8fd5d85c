#include "flow/GameManager.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "flow/LevelManager.h"
#include "flow/StateManager.h"
#include "ui/GameControls.h"
#include "ui/UIManager.h"

namespace flow {

GameManager::GameManager(engine::PublisherSdk& sdk, engine::Haptics& haptics,
                         std::vector<engine::Prefab> levelData)
    : sdk(sdk), haptics(haptics), levelData(std::move(levelData)) {}

void GameManager::Initialize() {
  auto& controls = GetWorld().GetSystem<game_ui::GameControls>();
  controls.restartLevel = [self = engine::Ref<GameManager>(this)] {
    if (GameManager* game = self.Get()) game->RestartLevel();
  };
  controls.startGame = [self = engine::Ref<GameManager>(this)] {
    if (GameManager* game = self.Get()) game->StartGame();
  };
  // The listener goes in first so a ready report during initialisation is not missed.
  sdk.AddReadyListener(*this, [this] { OnQuintwellReady(); });
  sdk.Initialize();
}

void GameManager::OnQuintwellReady() {
  haptics.Initialize();
  resetGameStateOnStart = false;
  startGameWithSpecialLevel = false;
  const StateManager* state = StateManager::Instance();
  if (state == nullptr) {
    engine::LogError("GameManager: no StateManager when the SDK became ready; starting level 0");
  }
  lastUnlockedLevel = state != nullptr ? state->GetLevel() : 0;
  if (developerStartLevel >= 0) lastUnlockedLevel = developerStartLevel;
  StartGame();
  // The start screen greets the player over the level until the first tap.
  if (game_ui::UIManager* ui = game_ui::UIManager::Instance()) {
    ui->ShowStartScreen(lastUnlockedLevel, state != nullptr ? state->GetCoins() : 0);
  }
}

void GameManager::StartGame() {
  if (lastUnlockedLevel == -1) {
    engine::LogError("Last unlocked level index is missing!");
    return;
  }
  StartLevel(lastUnlockedLevel);
}

int32_t GameManager::TemplateIndexOf(int32_t level) const {
  const auto count = static_cast<int64_t>(levelData.size());
  if (count == 0) return -1;
  const int64_t t = static_cast<int64_t>(level) % count;
  return static_cast<int32_t>(t < 0 ? t + count : t);
}

void GameManager::StartLevel(int32_t level) {
  if (level > static_cast<int64_t>(levelData.size()) - 1) {
    engine::LogInfo("You've reached the end of the game!");
  }
  sdk.LevelStarted(static_cast<int64_t>(level));
  const int32_t t = TemplateIndexOf(level);
  if (t < 0) {
    engine::LogError("GameManager: no level templates to start level " + std::to_string(level) +
                     " from");
  } else if (level < 0) {
    // A saved index below zero is nobody's level; it wraps like the rest rather than index
    // before the list.
    engine::LogError("GameManager: level index " + std::to_string(level) +
                     " is negative; using template " + std::to_string(t));
  }
  const engine::Prefab* levelPrefab = t < 0 ? nullptr : &levelData[static_cast<size_t>(t)];
  if (LevelManager* levels = LevelManager::Instance()) {
    levels->Setup(level, levelPrefab);
  } else {
    engine::LogError("GameManager: no LevelManager to build level " + std::to_string(level));
  }
  currentLevel = level;
}

void GameManager::RestartLevel() {
  if (currentLevel == -1) {
    engine::LogError("GameManager: RestartLevel before any level was started");
    return;
  }
  StartLevel(currentLevel);
}

void GameManager::LevelFinished(bool) { sdk.LevelCompleted(static_cast<int64_t>(currentLevel)); }

}  // namespace flow
