/*
 * Chooses the level to play and hands its template to LevelManager. Initialize wires the screen
 * buttons and starts the SDK; the ready handler then reads the saved index into lastUnlockedLevel
 * and calls StartGame. Starts and restarts both end in StartLevel, which maps an index of any size
 * onto a template and raises the prices on repeats. TakeNextLevel moves the save and
 * lastUnlockedLevel on before it starts anything. Both level fields hold -1 until they are set,
 * and the starting methods refuse that value.
 */
#include "flow/GameManager.h"

#include <string>
#include <utility>

#include <algorithm>
#include <limits>

#include "content/StartupSettings.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "flow/ExtrasStore.h"
#include "flow/LevelManager.h"
#include "flow/StateManager.h"
#include "simulation/director/Coordinator.h"
#include "truck/Truck.h"
#include "ui/GameControls.h"
#include "ui/UIManager.h"

namespace flow {

namespace {

// The level's prices for round `round`: the director's tables and the truck's segment.
void ScalePrices(engine::GameObject& root, int32_t round, float step) {
  // Changes the objects a build has just made, so it has to run after the template's builder, when
  // the components exist.
  if (auto* director = root.GetComponent<simulation::Coordinator>()) {
    for (content::UpgradeKind kind : content::kUpgradeKinds) {
      for (content::UpgradeScriptableObject& tier : director->upgrades[kind]) {
        tier.price = content::WrappedPrice(tier.price, round, step);
      }
    }
  }
  // Looks at direct children only; a truck nested deeper would keep its authored price.
  for (engine::Transform* child : root.GetTransform().Children()) {
    if (auto* truck = child->GetGameObject().GetComponent<truck::Truck>()) {
      truck->upgradeTruckCost = content::WrappedPrice(truck->upgradeTruckCost, round, step);
    }
  }
}

// The store sits on the StateManager's object, so it is null when either the manager or the
// component is absent; callers check.
ExtrasStore* Extras() {
  StateManager* state = StateManager::Instance();
  return state != nullptr ? state->GetGameObject().GetComponent<ExtrasStore>() : nullptr;
}

}  // namespace

GameManager::GameManager(engine::PublisherSdk& sdk, engine::Haptics& haptics,
                         std::vector<engine::Prefab> levelData)
    : sdk(sdk), haptics(haptics), levelData(std::move(levelData)) {}

void GameManager::Initialize() {
  auto& controls = GetWorld().GetSystem<game_ui::GameControls>();
  // The callbacks hold a Ref rather than a bare this: once the manager is gone, Get gives null and
  // the tap does nothing.
  controls.restartLevel = [self = engine::Ref<GameManager>(this)] {
    if (GameManager* game = self.Get()) game->RestartLevel();
  };
  controls.startGame = [self = engine::Ref<GameManager>(this)] {
    if (GameManager* game = self.Get()) game->StartGame();
  };
  controls.offerNextLevel = [self = engine::Ref<GameManager>(this)] {
    if (GameManager* game = self.Get()) game->OfferNextLevel();
  };
  controls.takeNextLevel = [self = engine::Ref<GameManager>(this)] {
    if (GameManager* game = self.Get()) game->TakeNextLevel();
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
  // Overrides the index in memory only; nothing is written to the save here.
  if (developerStartLevel >= 0) lastUnlockedLevel = developerStartLevel;
  StartGame();
  // The start screen greets the player over the level until the first tap.
  if (game_ui::UIManager* ui = game_ui::UIManager::Instance()) {
    ui->ShowStartScreen(lastUnlockedLevel, state != nullptr ? state->GetCoins() : 0);
  }
}

void GameManager::StartGame() {
  // Still -1 means the ready handler has not run. Other negative indices pass on to StartLevel,
  // which wraps them.
  if (lastUnlockedLevel == -1) {
    engine::LogError("Last unlocked level index is missing!");
    return;
  }
  StartLevel(lastUnlockedLevel);
}

int32_t GameManager::TemplateIndexOf(int32_t level) const {
  const auto count = static_cast<int64_t>(levelData.size());
  if (count == 0) return -1;
  // The remainder takes the sign of the level in C++, so negatives need the count added: with 5
  // templates, level 7 gives 2, and level -1 gives -1, then 4.
  const int64_t t = static_cast<int64_t>(level) % count;
  return static_cast<int32_t>(t < 0 ? t + count : t);
}

void GameManager::StartLevel(int32_t level) {
  // Only a log line; play goes on with a wrapped template. The size is cast before the
  // subtraction, so an empty list gives -1 and not a huge unsigned number.
  if (level > static_cast<int64_t>(levelData.size()) - 1) {
    engine::LogInfo("You've reached the end of the game!");
  }
  // The SDK gets the unreduced index, and gets it even when no template is found below.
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
  // Points into levelData, or below at the local copy, so it is good for this call only;
  // LevelManager::Setup takes its own copy.
  const engine::Prefab* levelPrefab = t < 0 ? nullptr : &levelData[static_cast<size_t>(t)];
  // A repeat of a template is the same level at higher prices.
  engine::Prefab wrapped;
  const int32_t round = RoundOf(level);
  if (levelPrefab != nullptr && round > 0 && wrappedPriceStep > 0.0f) {
    wrapped = *levelPrefab;
    // The builder, round and step are captured by value because LevelManager runs this in a later
    // step, after the local prefab is gone. With 5 templates, level 12 builds template 2 and
    // scales its prices for round 2.
    wrapped.build = [build = levelPrefab->build, round,
                     step = wrappedPriceStep](engine::GameObject& root) {
      if (build) build(root);
      ScalePrices(root, round, step);
    };
    levelPrefab = &wrapped;
  }
  if (ExtrasStore* extras = Extras()) extras->SetCurrentLevel(level);
  if (LevelManager* levels = LevelManager::Instance()) {
    levels->Setup(level, levelPrefab);
  } else {
    engine::LogError("GameManager: no LevelManager to build level " + std::to_string(level));
  }
  // Set even when nothing could be built, so RestartLevel tries the same index again.
  currentLevel = level;
}

void GameManager::RestartLevel() {
  if (currentLevel == -1) {
    engine::LogError("GameManager: RestartLevel before any level was started");
    return;
  }
  StartLevel(currentLevel);
}

void GameManager::LevelFinished(bool) {
  sdk.LevelCompleted(static_cast<int64_t>(currentLevel));
  if (game_ui::UIManager* ui = game_ui::UIManager::Instance()) ui->ShowNextLevelButton(true);
}

// Whole division: with 5 templates, levels 0 to 4 are round 0 and 5 to 9 round 1. The guard avoids
// dividing by zero and puts negative levels in round 0.
int32_t GameManager::RoundOf(int32_t level) const {
  const auto count = static_cast<int32_t>(levelData.size());
  return count > 0 && level > 0 ? level / count : 0;
}

void GameManager::OfferNextLevel() {
  const StateManager* state = StateManager::Instance();
  const LevelManager* levels = LevelManager::Instance();
  game_ui::UIManager* ui = game_ui::UIManager::Instance();
  // Without a finished level there is no offer; a missing LevelManager only makes the reward shown
  // 0.
  if (state == nullptr || ui == nullptr || !state->GetHasFinished()) return;
  ui->ShowLevelFinishedScreen(state->GetCoins(), levels != nullptr ? levels->rewardCoinCount : 0);
}

void GameManager::TakeNextLevel() {
  StateManager* state = StateManager::Instance();
  // The lower bound rules out the -1 of no level yet, and the upper one keeps currentLevel + 1
  // from overflowing.
  if (state != nullptr && state->GetHasFinished() && currentLevel >= 0 &&
      currentLevel < std::numeric_limits<int32_t>::max()) {
    const LevelManager* levels = LevelManager::Instance();
    const int64_t reward = levels != nullptr ? std::max(levels->rewardCoinCount, 0) : 0;
    // The coins carry over, with the reward on top (saturating: a balance never wraps).
    const int64_t coins = std::min<int64_t>(int64_t{state->GetCoins()} + reward,
                                            std::numeric_limits<int32_t>::max());
    // The sum was made in 64 bits, so 2147483600 coins and a reward of 100 arrive here as
    // 2147483647.
    state->EnterLevel(currentLevel + 1, static_cast<int32_t>(coins));
    // StartGame reads this field and not the save, so it has to follow the save by hand.
    lastUnlockedLevel = currentLevel + 1;
    // Switched off so that a further ready report would start from the save, which has now moved
    // on.
    developerStartLevel = -1;
  }
  StartGame();
}

}  // namespace flow
