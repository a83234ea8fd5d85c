#pragma once
// The screen switchboard: the director and the game flow show things only through it. At
// start-up it builds the one canvas with the four screens (start, in-game, level finished,
// level failed) and the tap indicator, then forwards every request to the right screen. It
// is the director's screens (registered at Initialize). It keeps no copy of what it shows:
// the screens' widgets are the one record.
#include <cstdint>
#include <functional>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Singleton.h"
#include "simulation/director/DirectorScreens.h"
#include "ui/InGameScreen.h"
#include "ui/LevelFailedScreen.h"
#include "ui/LevelFinishedScreen.h"
#include "ui/PauseMenu.h"
#include "ui/StartScreen.h"
#include "ui/TapIndicator.h"
#include "ui/WelcomeBackPopup.h"

namespace game_ui {

class UIManager : public engine::Singleton<UIManager>, public simulation::DirectorScreens {
 public:
  static constexpr const char* kTypeName = "UIManager";

  engine::Ref<engine::GameObject> canvas;
  engine::Ref<StartScreen> startScreenScript;
  engine::Ref<InGameScreen> inGameScreenScript;
  engine::Ref<LevelFinishedScreen> levelFinishedScreenScript;
  engine::Ref<LevelFailedScreen> levelFailedScreenScript;
  engine::Ref<TapIndicator> tapIndicator;
  engine::Ref<PauseMenu> pauseMenu;
  engine::Ref<WelcomeBackPopup> welcomeBackPopup;

  // Builds the canvas, the screens and the tap indicator, and activates the canvas.
  void Initialize() override;
  // Escape opens the pause menu or steps back out of it, on every backend; it never quits.
  void Update() override;

  void ShowStartScreen(int levelIndex, int totalCoinCount);
  void HideStartScreen();
  void ShowInGameScreen(int levelIndex, int totalCoinCount);
  void HideInGameScreen();
  // The in-game screen's next-level button, shown once the level is finished.
  void ShowNextLevelButton(bool shown);
  void UpdateCoinCount(int32_t coins) override;
  void UpdateUpgradeButton(content::UpgradeKind kind, int32_t level, int32_t price,
                           content::PurchaseRefusal refusal) override;
  // The same with only whether it can be pressed: a refusal without a reason shown.
  void UpdateUpgradeButton(content::UpgradeKind kind, int32_t level, int32_t price, bool active);
  void UpdateChefUpgradeButton(int32_t currentLevel, int32_t nextPrice, bool active);
  void UpdateMachineUpgradeButton(int32_t currentLevel, int32_t nextPrice, bool active);
  void UpdatePopularityUpgradeButton(int32_t currentLevel, int32_t nextPrice, bool active);
  void ShowPopularityBoost() override;
  void HidePopularityBoost() override;
  void UpdatePopularityBoost(float duration, float elapsed) override;
  void UpdateChef2UpgradeButton(int32_t currentLevel, int32_t nextPrice, bool active);
  void UpdateMachine2UpgradeButton(int32_t currentLevel, int32_t nextPrice, bool active);
  void UpdateIncomeUpgradeButton(int32_t currentLevel, int32_t nextPrice, bool active);
  void ShowTapTutorial() override;
  void HideTapTutorial() override;
  void ShowUpgradeTutorial() override;
  void HideUpgradeTutorial() override;
  void ShowNewMachinePopup() override;
  void HideNewMachinePopup();
  void ShowNewChefPopup() override;
  void HideNewChefPopup();
  // The coins earned while away; onCollect runs when the player closes it.
  void ShowWelcomeBack(int32_t coins, std::function<void()> onCollect);
  // Whether saving progress fails at the moment (the store retries at each change).
  void SetSaveFailing(bool failing);
  void ShowLevelFinishedScreen(int32_t prevTotalCoinCount, int32_t rewardCoinCount);
  void HideLevelFinishedScreen();
  void ShowLevelFailedScreen();
  void HideLevelFailedScreen();

  // Opens the pause menu unless it is up (then its panel stays): the game waits for Resume.
  // For a page that is hidden or loses the focus.
  void ShowPauseMenu();

  bool IsCanvasActive() const;

 private:
  void BuildScreens();
};

}  // namespace game_ui
