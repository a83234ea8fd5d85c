#pragma once
// Starts the game: initialises the publisher SDK, and once it reports ready, starts the saved
// level. Keeps the level templates in play order; a level index past the end wraps around
// (index i uses template i modulo their count) and stays unreduced for the player.
#include <cstdint>
#include <vector>

#include "engine/scene/Prefab.h"
#include "engine/services/Haptics.h"
#include "engine/services/PublisherSdk.h"
#include "engine/scene/Singleton.h"

namespace flow {

class GameManager : public engine::Singleton<GameManager> {
 public:
  static constexpr const char* kTypeName = "GameManager";

  GameManager(engine::PublisherSdk& sdk, engine::Haptics& haptics,
              std::vector<engine::Prefab> levelData);

  // Developer switches as authored; the ready handler clears the first two.
  bool resetGameStateOnStart = false;
  bool startGameWithSpecialLevel = false;
  int32_t startLevelIndex = 0;
  // A developer's switch (--level): start this level instead of the saved one, without
  // changing the save. -1: off.
  int32_t developerStartLevel = -1;
  // Each round through the templates adds this share to every price (content's
  // wrappedPriceStep); 0 plays a repeat at the authored prices.
  float wrappedPriceStep = 0.25f;

  void Initialize() override;
  // Starts the last unlocked level; before the SDK is ready there is none and nothing starts.
  void StartGame();
  // Builds the current level again from its template and the saved progress.
  void RestartLevel();
  // Tells the SDK the current level is completed; the argument changes nothing sent.
  void LevelFinished(bool hasFinished);
  // The in-game screen's next-level button: the reward screen over the finished level.
  void OfferNextLevel();
  // The reward screen's continue: once the level is finished, saves the next index with the
  // coins and the reward and a fresh set of upgrades, then starts it (StartGame). Before the
  // level is finished it only starts the saved level again, as before.
  void TakeNextLevel();
  // How many times the templates have been gone through before this index (0 on the first
  // pass); prices are scaled by it.
  int32_t RoundOf(int32_t level) const;

  const std::vector<engine::Prefab>& LevelData() const { return levelData; }
  // The template a level index uses: the index modulo their count (a negative index wraps
  // from the end); -1 when there are no templates.
  int32_t TemplateIndexOf(int32_t level) const;
  // -1 until the SDK is ready.
  int32_t LastUnlockedLevel() const { return lastUnlockedLevel; }
  // -1 until a level starts.
  int32_t CurrentLevel() const { return currentLevel; }

 private:
  void OnQuintwellReady();
  void StartLevel(int32_t level);

  engine::PublisherSdk& sdk;
  engine::Haptics& haptics;
  std::vector<engine::Prefab> levelData;
  int32_t lastUnlockedLevel = -1;
  int32_t currentLevel = -1;
};

}  // namespace flow
