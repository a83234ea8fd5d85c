/*
 * Lays out the reward screen and plays its timed reward sequence. Build creates the labels, the
 * counter, the coin cannon and the button, then stores references to them in the component. Setup
 * has to come before Show on each showing: it clears what is still running and stores the new
 * total and the coin count, which the routine started by Show reads after its waits. Continue
 * hides the screen and hands over to GameControls.
 */
#include "ui/LevelFinishedScreen.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "engine/core/NumberText.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "simulation/director/DirectorLinks.h"
#include "ui/Currency.h"
#include "ui/GameControls.h"
#include "ui/ScreenLayout.h"
#include "content/Palette.h"

namespace game_ui {

namespace palette = content::palette;
using engine::Vec2;

namespace {

constexpr float kCoinDiameter = 64.0f;  // canvas units

void AddTextShadow(engine::Text& text) {
  auto& shadow = text.GetGameObject().AddComponent<engine::Shadow>();
  shadow.color = palette::kUiShadow.ToVec4();
  shadow.offset = Vec2(4, -6);
}

}  // namespace

// Children are created back to front. The counter's icon has to exist before the cannon is set up,
// because the cannon takes it as the target the coins fly to.
LevelFinishedScreen& LevelFinishedScreen::Build(engine::Transform& canvas) {
  engine::GameObject& root = layout::AddScreenRoot(canvas, "LevelFinishedScreen");
  engine::Transform& screen = root.GetTransform();
  // Dims the level and keeps taps from reaching it.
  root.AddComponent<engine::Image>().color = palette::kUiPanelDark.WithAlpha(0.7f).ToVec4();

  engine::RectLayout& titleRect = layout::AddRect(screen, "Title", Vec2(0.5f, 1), Vec2(0.5f, 1),
                                                  Vec2(0, -100), Vec2(1000, 150));
  AddTextShadow(layout::AddLabel(titleRect.GetTransform(), "Text", "Level complete!", 104.0f,
                                 palette::kUiTextLight));

  // The total: the coins fly into its icon.
  engine::RectLayout& total = layout::AddRect(screen, "TotalCoins", Vec2(0.5f, 1), Vec2(0.5f, 1),
                                              Vec2(0, -270), Vec2(460, 110));
  auto& pill = total.GetGameObject().AddComponent<engine::Image>();
  pill.color = palette::kUiPanel.ToVec4();
  // The pill is only a backdrop, so it takes no part in input; the dimming image behind it does
  // the blocking.
  pill.catchesInput = false;
  engine::RectLayout& icon =
      layout::AddCoinIcon(total.GetTransform(), "CoinIcon", Vec2(-165, 0), 84.0f);
  engine::RectLayout& countRect = layout::AddRect(total.GetTransform(), "Count", Vec2(0.5f),
                                                  Vec2(0.5f), Vec2(45, 0), Vec2(330, 100));
  engine::Text& count =
      layout::AddLabel(countRect.GetTransform(), "Text", "0", 64.0f, palette::kUiText);
  auto& coinCount = countRect.GetGameObject().AddComponent<CoinCount>();
  coinCount.coinText = count;

  engine::RectLayout& rewardRect = layout::AddRect(screen, "Reward", Vec2(0.5f, 1), Vec2(0.5f, 1),
                                                   Vec2(0, -420), Vec2(800, 170));
  engine::Text& reward =
      layout::AddLabel(rewardRect.GetTransform(), "Text", "+0", 140.0f, palette::kCoinGold);
  AddTextShadow(reward);

  engine::Button& next = layout::AddBigButton(screen, "Continue", "Continue", 170.0f,
                                              Vec2(620, 170), palette::kUiButton);

  // Last, so the coins fly over everything else.
  engine::RectLayout& cannonRect = layout::AddFill(screen, "CurrencyCannon");
  engine::RectLayout& spawner =
      layout::AddRect(screen, "CoinSpawner", Vec2(0.5f), Vec2(0.5f), Vec2(0, -20), Vec2(10));
  auto& cannon = cannonRect.GetGameObject().AddComponent<CurrencyCannon>();
  cannon.currencyPrefab = Currency::MakePrefab(kCoinDiameter);
  cannon.minSpawnRadius = 80.0f;
  cannon.maxSpawnRadius = 220.0f;
  cannon.spawner = spawner.GetGameObject();
  cannon.target = icon.GetGameObject();

  auto& finished = root.AddComponent<LevelFinishedScreen>();
  finished.rewardCoinsText = reward;
  finished.coinCountScript = coinCount;
  finished.currencyCannonScript = cannon;
  finished.continueButton = next;
  // The handler holds a Ref and looks the screen up on each click, so a click does nothing once
  // the lookup gives null.
  next.AddClickHandler([self = engine::Ref<LevelFinishedScreen>(finished)] {
    if (LevelFinishedScreen* s = self.Get()) s->Continue();
  });
  return finished;
}

// The sum is made in 64 bits before it is clamped: 2,147,483,600 + 100 is stored as 2,147,483,647.
// The counter starts from the old total, and only SpawnCoins moves it to the new one.
void LevelFinishedScreen::Setup(int32_t prevTotalCoins, int32_t rewardCoins) {
  // Has to come first. SpawnCoins reads the members when it wakes, so a routine left from the last
  // showing would fire the cannon with the new reward.
  Reset();
  coinCountScript->Setup(prevTotalCoins);
  // Zero counts as a gain and reads "+0"; a negative reward gets no plus sign.
  rewardCoinsText->text = (rewardCoins < 0 ? "" : "+") + engine::FormatNumber(rewardCoins);
  // Saturates: a total past the 32-bit range would wrap to a negative number on screen.
  newTotalCoins = static_cast<int32_t>(
      std::clamp<int64_t>(int64_t{prevTotalCoins} + rewardCoins, INT32_MIN, INT32_MAX));
  rewardCoinsCurrencySpawnCount = rewardCoins;
}

void LevelFinishedScreen::Show() {
  UIScreen::Show();
  GetWorld().GetSystem<simulation::DirectorLinks>().Sounds().Cue(simulation::Sound::LevelFinished);
  StartRoutine(SpawnCoins());
}

void LevelFinishedScreen::Continue() {
  Hide();
  // Saves the next level (once the level is finished) and starts it through StartGame.
  GetWorld().GetSystem<GameControls>().TakeNextLevel();
}

void LevelFinishedScreen::Reset() {
  currencyCannonScript->Cancel();
  StopAllRoutines();
}

// With the default delays the cannon fires and its sound is cued 1 s after Show, and the counter
// starts at 2 s. The second wait runs from the call to Spawn, not from the landing of the last
// coin.
engine::Routine LevelFinishedScreen::SpawnCoins() {
  co_await engine::WaitSeconds(currencyCannonSpawnDelay);
  currencyCannonScript->Spawn(rewardCoinsCurrencySpawnCount, currencyCannonSpawnDuration);
  GetWorld().GetSystem<simulation::DirectorLinks>().Sounds().Cue(simulation::Sound::RewardCoins);
  co_await engine::WaitSeconds(currencyUpdateDelay);
  coinCountScript->UpdateCoinCount(newTotalCoins);
}

}  // namespace game_ui
