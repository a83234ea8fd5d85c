#pragma once
// The screen shown while a level is played: the level's name and the coins on a top strip,
// the six upgrade buttons at the bottom (on the right in a wide window), the countdown of a
// running boost, the tap and upgrade hints and the two merge popups. It holds no rules: the
// director pushes every value in, and the buttons call straight back into the director. The
// widgets are the one record of what it shows: tools and tests read them.
#include <cstdint>
#include <string>
#include <utility>

#include "content/UpgradeKind.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/CoinCount.h"
#include "ui/InGameScreenLayout.h"
#include "ui/UIScreen.h"
#include "ui/UpgradeButton.h"

namespace game_ui {

// The screen's widgets, set by the builder before the screen wakes.
struct InGameScreenParts {
  engine::Ref<CoinCount> coinCountScript;
  engine::Ref<engine::Text> levelText;
  content::PerUpgrade<engine::Ref<UpgradeButton>> upgradeButtons;
  engine::Ref<engine::GameObject> popularityBoostCountdown;
  engine::Ref<engine::Image> popularityBoostCountdownProgress;
  engine::Ref<engine::Text> popularityBoostCountdownText;
  engine::Ref<engine::GameObject> tapTutorial;
  engine::Ref<engine::GameObject> upgradeTutorial;
  engine::Ref<engine::GameObject> newChefPopup;
  engine::Ref<engine::GameObject> newMachinePopup;
  // The popups' "OK" buttons.
  engine::Ref<engine::Button> newChefPopupClose;
  engine::Ref<engine::Button> newMachinePopupClose;
  engine::Ref<InGameScreenLayout> layout;
  // A strip under the top bar while progress cannot be saved; fingers pass through it.
  engine::Ref<engine::GameObject> saveNotice;
  // Shown once the level is finished: the way to the reward screen and the next level.
  engine::Ref<engine::Button> nextLevelButton;
};

class InGameScreen : public UIScreen, public InGameScreenParts {
 public:
  InGameScreen() = default;
  explicit InGameScreen(InGameScreenParts parts) : InGameScreenParts(std::move(parts)) {}

  // Builds the whole screen under `canvas`, wired and hidden.
  static InGameScreen& Build(engine::Transform& canvas);

  // Hides the screen, both hints and both popups; the countdown keeps its state.
  void Awake() override;

  // Shows "Level " + (levelIndex + 1) and the coins at once.
  void Setup(int levelIndex, int32_t totalCoins);
  // Shows the coins at once, ending any count-up.
  void UpdateCoinCount(int32_t coins);
  // The kind's button: its level, its next price (-1: "Max") and why it cannot be pressed
  // (None: it can), in the words of the kinds table for a refusal by the kind's rule.
  void UpdateUpgradeButton(content::UpgradeKind kind, int32_t currentLevel, int32_t nextPrice,
                           content::PurchaseRefusal refusal);
  // The same with only whether it can be pressed: no reason is shown.
  void UpdateUpgradeButton(content::UpgradeKind kind, int32_t currentLevel, int32_t nextPrice,
                           bool active);
  void UpdateChefUpgradeButton(int32_t currentLevel, int32_t nextPrice, bool active);
  void UpdateMachineUpgradeButton(int32_t currentLevel, int32_t nextPrice, bool active);
  void UpdatePopularityUpgradeButton(int32_t currentLevel, int32_t nextPrice, bool active);
  void ShowPopularityBoost();
  void HidePopularityBoost();
  // The bar empties and the label counts the seconds left.
  void UpdatePopularityBoost(float duration, float elapsed);
  void UpdateChef2UpgradeButton(int32_t currentLevel, int32_t nextPrice, bool active);
  void UpdateMachine2UpgradeButton(int32_t currentLevel, int32_t nextPrice, bool active);
  void UpdateIncomeUpgradeButton(int32_t currentLevel, int32_t nextPrice, bool active);
  void ShowTapTutorial();
  void HideTapTutorial();
  void ShowUpgradeTutorial();
  void HideUpgradeTutorial();
  void ShowNewMachinePopup();
  void HideNewMachinePopup();
  void ShowNewChefPopup();
  void HideNewChefPopup();
  // Tells the player that saving fails (and is being retried), or takes the notice away.
  void ShowSaveNotice(bool failing);
  // Offers the next level (the level is finished), or takes the offer away.
  void ShowNextLevelButton(bool shown);

  // Button handlers. The restarts go to the game flow; the purchases to the level's director
  // (CurrentDirector), asked anew on every press: nothing happens while no level is loaded.
  void RestartLevel();
  void RestartGame();
  // The next-level button: the reward screen, whose continue starts the next level.
  void NextLevel();
  void Buy(content::UpgradeKind kind);
  void UpgradeChef();
  void UpgradeMachine();
  void UpgradeIncome();
  void UpgradePopularity();
  void MergeChefs();
  void MergeMachines();

  // What the screen shows, read from its widgets.
  bool IsShown() const { return GetGameObject().ActiveInHierarchy(); }
  bool IsSaveNoticeShown() const;
  // A merge popup is up: it dims and blocks the whole screen until its OK.
  bool IsPopupShown() const;
  bool IsNextLevelButtonShown() const;
  std::string LevelLabel() const;
  std::string CoinLabel() const;
  UpgradeButton* Button(content::UpgradeKind kind) const { return upgradeButtons[kind].Get(); }
};

}  // namespace game_ui
