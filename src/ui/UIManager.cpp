#include "ui/UIManager.h"

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "simulation/director/Coordinator.h"
#include "simulation/director/DirectorLinks.h"

namespace game_ui {

void UIManager::Initialize() {
  BuildScreens();
  if (engine::GameObject* object = canvas.Get()) object->SetActive(true);
  GetWorld().GetSystem<simulation::DirectorLinks>().SetScreens(this);
}

void UIManager::BuildScreens() {
  engine::World& world = GetWorld();
  engine::GameObject& canvasObject = world.CreateObject("Canvas", &GetTransform());
  canvasObject.AddComponent<engine::Canvas>();
  engine::Transform& root = canvasObject.GetTransform();
  canvas = &canvasObject;
  // Built in drawing order: the in-game screen below, the screens that cover it above.
  inGameScreenScript = &InGameScreen::Build(root);
  startScreenScript = &StartScreen::Build(root);
  levelFinishedScreenScript = &LevelFinishedScreen::Build(root);
  levelFailedScreenScript = &LevelFailedScreen::Build(root);

  engine::GameObject& taps = world.CreateObject("TapIndicator", &GetTransform());
  TapIndicator& indicator = taps.AddComponent<TapIndicator>();
  indicator.Subscribe();
  // The level's director hears every tap on the play area; it is found anew each time, since
  // levels come and go.
  indicator.AddTapListener([&world] {
    auto* director = world.FindObjectOfType<simulation::Coordinator>();
    if (director != nullptr && !director->IsBeingDestroyed()) director->OnTap();
  });
  tapIndicator = &indicator;
}

bool UIManager::IsCanvasActive() const {
  const engine::GameObject* object = canvas.Get();
  return object != nullptr && object->ActiveSelf();
}

void UIManager::ShowStartScreen(int levelIndex, int totalCoinCount) {
  if (StartScreen* screen = startScreenScript.Get()) {
    screen->Setup(levelIndex, totalCoinCount);
    screen->Show();
  }
}

void UIManager::HideStartScreen() {
  if (StartScreen* screen = startScreenScript.Get()) screen->Hide();
}

void UIManager::ShowInGameScreen(int levelIndex, int totalCoinCount) {
  inGameScreen.Show(levelIndex, totalCoinCount);
  if (InGameScreen* screen = inGameScreenScript.Get()) {
    screen->Setup(levelIndex, totalCoinCount);
    screen->Show();
  }
}

void UIManager::HideInGameScreen() {
  inGameScreen.Hide();
  if (InGameScreen* screen = inGameScreenScript.Get()) screen->Hide();
}

void UIManager::UpdateCoinCount(int32_t coins) {
  inGameScreen.UpdateCoinCount(coins);
  if (InGameScreen* screen = inGameScreenScript.Get()) screen->UpdateCoinCount(coins);
}

void UIManager::UpdateUpgradeButton(content::UpgradeKind kind, int32_t level, int32_t price,
                                    bool enabled) {
  switch (kind) {
    case content::UpgradeKind::Chef: return UpdateChefUpgradeButton(level, price, enabled);
    case content::UpgradeKind::Machine: return UpdateMachineUpgradeButton(level, price, enabled);
    case content::UpgradeKind::Income: return UpdateIncomeUpgradeButton(level, price, enabled);
    case content::UpgradeKind::Popularity:
      return UpdatePopularityUpgradeButton(level, price, enabled);
    case content::UpgradeKind::Chef2: return UpdateChef2UpgradeButton(level, price, enabled);
    case content::UpgradeKind::Machine2: return UpdateMachine2UpgradeButton(level, price, enabled);
  }
}

void UIManager::UpdateChefUpgradeButton(int32_t level, int32_t price, bool active) {
  inGameScreen.UpdateButton(UpgradeKind::Chef, {level, price, active});
  if (InGameScreen* screen = inGameScreenScript.Get()) {
    screen->UpdateChefUpgradeButton(level, price, active);
  }
}

void UIManager::UpdateMachineUpgradeButton(int32_t level, int32_t price, bool active) {
  inGameScreen.UpdateButton(UpgradeKind::Machine, {level, price, active});
  if (InGameScreen* screen = inGameScreenScript.Get()) {
    screen->UpdateMachineUpgradeButton(level, price, active);
  }
}

void UIManager::UpdatePopularityUpgradeButton(int32_t level, int32_t price, bool active) {
  inGameScreen.UpdateButton(UpgradeKind::Popularity, {level, price, active});
  if (InGameScreen* screen = inGameScreenScript.Get()) {
    screen->UpdatePopularityUpgradeButton(level, price, active);
  }
}

void UIManager::ShowPopularityBoost() {
  inGameScreen.SetPopularityBoostShown(true);
  if (InGameScreen* screen = inGameScreenScript.Get()) screen->ShowPopularityBoost();
}

void UIManager::HidePopularityBoost() {
  inGameScreen.SetPopularityBoostShown(false);
  if (InGameScreen* screen = inGameScreenScript.Get()) screen->HidePopularityBoost();
}

void UIManager::UpdatePopularityBoost(float duration, float remainingDuration) {
  inGameScreen.UpdatePopularityBoost(duration, remainingDuration);
  if (InGameScreen* screen = inGameScreenScript.Get()) {
    screen->UpdatePopularityBoost(duration, remainingDuration);
  }
}

void UIManager::UpdateChef2UpgradeButton(int32_t level, int32_t price, bool active) {
  inGameScreen.UpdateButton(UpgradeKind::Chef2, {level, price, active});
  if (InGameScreen* screen = inGameScreenScript.Get()) {
    screen->UpdateChef2UpgradeButton(level, price, active);
  }
}

void UIManager::UpdateMachine2UpgradeButton(int32_t level, int32_t price, bool active) {
  inGameScreen.UpdateButton(UpgradeKind::Machine2, {level, price, active});
  if (InGameScreen* screen = inGameScreenScript.Get()) {
    screen->UpdateMachine2UpgradeButton(level, price, active);
  }
}

void UIManager::UpdateIncomeUpgradeButton(int32_t level, int32_t price, bool active) {
  inGameScreen.UpdateButton(UpgradeKind::Income, {level, price, active});
  if (InGameScreen* screen = inGameScreenScript.Get()) {
    screen->UpdateIncomeUpgradeButton(level, price, active);
  }
}

void UIManager::ShowTapTutorial() {
  inGameScreen.SetTapTutorialShown(true);
  if (InGameScreen* screen = inGameScreenScript.Get()) screen->ShowTapTutorial();
}

void UIManager::HideTapTutorial() {
  inGameScreen.SetTapTutorialShown(false);
  if (InGameScreen* screen = inGameScreenScript.Get()) screen->HideTapTutorial();
}

void UIManager::ShowUpgradeTutorial() {
  inGameScreen.SetUpgradeTutorialShown(true);
  if (InGameScreen* screen = inGameScreenScript.Get()) screen->ShowUpgradeTutorial();
}

void UIManager::HideUpgradeTutorial() {
  inGameScreen.SetUpgradeTutorialShown(false);
  if (InGameScreen* screen = inGameScreenScript.Get()) screen->HideUpgradeTutorial();
}

void UIManager::ShowNewMachinePopup() {
  inGameScreen.ShowPopup(Popup::NewMachine);
  if (InGameScreen* screen = inGameScreenScript.Get()) screen->ShowNewMachinePopup();
}

void UIManager::HideNewMachinePopup() {
  if (InGameScreen* screen = inGameScreenScript.Get()) screen->HideNewMachinePopup();
}

void UIManager::ShowNewChefPopup() {
  inGameScreen.ShowPopup(Popup::NewChef);
  if (InGameScreen* screen = inGameScreenScript.Get()) screen->ShowNewChefPopup();
}

void UIManager::HideNewChefPopup() {
  if (InGameScreen* screen = inGameScreenScript.Get()) screen->HideNewChefPopup();
}

void UIManager::ShowLevelFinishedScreen(int32_t prevTotalCoinCount, int32_t rewardCoinCount) {
  if (LevelFinishedScreen* screen = levelFinishedScreenScript.Get()) {
    screen->Setup(prevTotalCoinCount, rewardCoinCount);
    screen->Show();
  }
}

void UIManager::HideLevelFinishedScreen() {
  if (LevelFinishedScreen* screen = levelFinishedScreenScript.Get()) screen->Hide();
}

void UIManager::ShowLevelFailedScreen() {
  if (LevelFailedScreen* screen = levelFailedScreenScript.Get()) screen->Show();
}

void UIManager::HideLevelFailedScreen() {
  if (LevelFailedScreen* screen = levelFailedScreenScript.Get()) screen->Hide();
}

}  // namespace game_ui
