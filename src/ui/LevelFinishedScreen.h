#pragma once
// The reward screen: names the level's reward, fires a burst of coins at the total-coins
// counter, then counts the counter up to the new total. Continue starts the next level.
#include <cstdint>

#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/CoinCount.h"
#include "ui/CurrencyCannon.h"
#include "ui/UIScreen.h"

namespace game_ui {

class LevelFinishedScreen : public UIScreen {
 public:
  engine::Ref<engine::Text> rewardCoinsText;
  engine::Ref<CoinCount> coinCountScript;
  engine::Ref<CurrencyCannon> currencyCannonScript;
  engine::Ref<engine::Button> continueButton;
  float currencyCannonSpawnDelay = 1.0f;
  float currencyCannonSpawnDuration = 1.0f;
  float currencyUpdateDelay = 1.0f;

  // Builds the screen under canvas, hidden.
  static LevelFinishedScreen& Build(engine::Transform& canvas);

  // Clears what the last showing left, shows prevTotalCoins at once and "+rewardCoins".
  void Setup(int32_t prevTotalCoins, int32_t rewardCoins);
  // Shows the screen and starts the reward sequence.
  void Show() override;
  // The continue button's handler: hides the screen, then the game flow saves the next level
  // (when this one is finished) and starts the last unlocked level.
  void Continue();

  int32_t NewTotalCoins() const { return newTotalCoins; }
  int32_t RewardCoinsCurrencySpawnCount() const { return rewardCoinsCurrencySpawnCount; }

 private:
  void Reset();
  // Waits, fires the cannon, waits, then counts the counter up.
  engine::Routine SpawnCoins();

  int32_t newTotalCoins = 0;
  int32_t rewardCoinsCurrencySpawnCount = 0;
};

}  // namespace game_ui
