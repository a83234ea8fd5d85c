/*
 * Builds the UI's object tree once and then passes requests on to the screen concerned. Initialize
 * builds the screens, activates the canvas and registers this object with DirectorLinks, in that
 * order. Afterwards each request looks its screen up through a Ref and is dropped if the screen is
 * not there; nothing is queued for later. Taps run the other way: the tap indicator calls
 * listeners that look up the current director and the sounds at that moment.
 */
#include "ui/UIManager.h"

#include <utility>

#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "simulation/director/Coordinator.h"
#include "simulation/director/CurrentDirector.h"
#include "simulation/director/DirectorLinks.h"

namespace game_ui {

// Registration comes last, so by the time the director can reach these screens, the references its
// requests go through are set.
void UIManager::Initialize() {
  BuildScreens();
  if (engine::GameObject* object = canvas.Get()) object->SetActive(true);
  GetWorld().GetSystem<simulation::DirectorLinks>().SetScreens(this);
}

// The order of the calls matters twice over: it sets what draws on top, and later screens are
// handed parts of earlier ones. The popup takes the in-game coin counter, and the pause menu takes
// the in-game screen and the three screens built before it.
void UIManager::BuildScreens() {
  engine::World& world = GetWorld();
  engine::GameObject& canvasObject = world.CreateObject("Canvas", &GetTransform());
  canvasObject.AddComponent<engine::Canvas>();
  engine::Transform& root = canvasObject.GetTransform();
  canvas = &canvasObject;
  // Built in drawing order: the in-game screen below, the screens that cover it above.
  inGameScreenScript = &InGameScreen::Build(root);
  // Over the level, under the start screen: a start greets first, then says what came in.
  engine::Ref<engine::GameObject> coinCounter;
  // Without a counter the reference stays empty, and the popup is built with that.
  if (const CoinCount* counter = inGameScreenScript->coinCountScript.Get()) {
    coinCounter = &counter->GetGameObject();
  }
  welcomeBackPopup = &WelcomeBackPopup::Build(root, coinCounter);
  startScreenScript = &StartScreen::Build(root);
  levelFinishedScreenScript = &LevelFinishedScreen::Build(root);
  levelFailedScreenScript = &LevelFailedScreen::Build(root);
  pauseMenu = &PauseMenu::Build(root, *inGameScreenScript.Get(),
                                {&startScreenScript->GetGameObject(),
                                 &levelFinishedScreenScript->GetGameObject(),
                                 &levelFailedScreenScript->GetGameObject()});

  // Created below the manager's own transform, beside the canvas and not inside it, since its
  // effects belong in the world in front of the camera.
  engine::GameObject& taps = world.CreateObject("TapIndicator", &GetTransform());
  TapIndicator& indicator = taps.AddComponent<TapIndicator>();
  // The returned subscription is not kept: the hooks last for the indicator's life anyway.
  indicator.Subscribe();
  // The level's director hears every tap on the play area; it is asked for anew each time,
  // since levels come and go.
  indicator.AddTapListener([&world] {
    // With no level loaded there is no director, and the tap goes no further here. The sound
    // listener added next does not depend on one, so it cues the tap sound even then. Listeners
    // run in the order added, so the director hears a tap before its sound is cued.
    if (auto* director = world.GetSystem<simulation::CurrentDirector>().Get()) director->OnTap();
  });
  indicator.AddTapListener(
      [&world] { world.GetSystem<simulation::DirectorLinks>().Sounds().Cue(simulation::Sound::Tap); });
  // Asked again at each held tap, so a change in the director's interval takes effect during a
  // hold. The indicator still applies its own floor: an answer of 0.05 becomes 0.1 seconds.
  indicator.holdTapInterval = [&world] {
    const auto* director = world.GetSystem<simulation::CurrentDirector>().Get();
    return director != nullptr ? director->HoldTapInterval() : TapIndicator::kDefaultHoldTapSeconds;
  };
  tapIndicator = &indicator;
}

void UIManager::Update() {
  if (!GetWorld().GetSystem<engine::InputSystem>().GetKeyDown(engine::Key::Escape)) return;
  if (PauseMenu* menu = pauseMenu.Get()) menu->Back();
}

// A page can be hidden and lose the focus at nearly the same time, so this may be called twice;
// the second call finds the menu open and leaves it alone.
void UIManager::ShowPauseMenu() {
  PauseMenu* menu = pauseMenu.Get();
  if (menu != nullptr && !menu->IsOpen()) menu->Open();
}

// False before the canvas is built and once it is gone, as well as when it is switched off.
bool UIManager::IsCanvasActive() const {
  const engine::GameObject* object = canvas.Get();
  return object != nullptr && object->ActiveSelf();
}

// Setup runs before Show, so the screen does not come up with the numbers of an earlier level. The
// index counts from zero: 0 shows as "Level 1".
void UIManager::ShowStartScreen(int levelIndex, int totalCoinCount) {
  if (StartScreen* screen = startScreenScript.Get()) {
    screen->Setup(levelIndex, totalCoinCount);
    screen->Show();
  }
}

void UIManager::HideStartScreen() {
  if (StartScreen* screen = startScreenScript.Get()) screen->Hide();
}

// The same order as for the start screen: the level and coins are set before the screen is shown.
void UIManager::ShowInGameScreen(int levelIndex, int totalCoinCount) {
  if (InGameScreen* screen = inGameScreenScript.Get()) {
    screen->Setup(levelIndex, totalCoinCount);
    screen->Show();
  }
}

void UIManager::HideInGameScreen() {
  if (InGameScreen* screen = inGameScreenScript.Get()) screen->Hide();
}

void UIManager::ShowNextLevelButton(bool shown) {
  if (InGameScreen* screen = inGameScreenScript.Get()) screen->ShowNextLevelButton(shown);
}

// Passes on the new total, not a change to it. If the in-game screen is missing the number is
// lost, since no copy is kept here to apply later.
void UIManager::UpdateCoinCount(int32_t coins) {
  if (InGameScreen* screen = inGameScreenScript.Get()) screen->UpdateCoinCount(coins);
}

void UIManager::UpdateUpgradeButton(content::UpgradeKind kind, int32_t level, int32_t price,
                                    content::PurchaseRefusal refusal) {
  if (InGameScreen* screen = inGameScreenScript.Get()) {
    screen->UpdateUpgradeButton(kind, level, price, refusal);
  }
}

// The type of the last argument picks the overload: a bool comes here, a PurchaseRefusal goes to
// the one above. Each ends in the in-game screen's matching overload.
void UIManager::UpdateUpgradeButton(content::UpgradeKind kind, int32_t level, int32_t price,
                                    bool active) {
  if (InGameScreen* screen = inGameScreenScript.Get()) {
    screen->UpdateUpgradeButton(kind, level, price, active);
  }
}

// This and the other methods named after one upgrade only fix the kind; `active` is a bool, so
// they go through the bool overload. A new kind can be sent through UpdateUpgradeButton without a
// method of its own.
void UIManager::UpdateChefUpgradeButton(int32_t level, int32_t price, bool active) {
  UpdateUpgradeButton(content::UpgradeKind::Chef, level, price, active);
}

void UIManager::UpdateMachineUpgradeButton(int32_t level, int32_t price, bool active) {
  UpdateUpgradeButton(content::UpgradeKind::Machine, level, price, active);
}

void UIManager::UpdatePopularityUpgradeButton(int32_t level, int32_t price, bool active) {
  UpdateUpgradeButton(content::UpgradeKind::Popularity, level, price, active);
}

void UIManager::ShowPopularityBoost() {
  if (InGameScreen* screen = inGameScreenScript.Get()) screen->ShowPopularityBoost();
}

void UIManager::HidePopularityBoost() {
  if (InGameScreen* screen = inGameScreenScript.Get()) screen->HidePopularityBoost();
}

// Both values are floats, so swapping them would still compile: the full duration comes first, the
// time already elapsed second.
void UIManager::UpdatePopularityBoost(float duration, float elapsed) {
  if (InGameScreen* screen = inGameScreenScript.Get()) {
    screen->UpdatePopularityBoost(duration, elapsed);
  }
}

void UIManager::UpdateChef2UpgradeButton(int32_t level, int32_t price, bool active) {
  UpdateUpgradeButton(content::UpgradeKind::Chef2, level, price, active);
}

void UIManager::UpdateMachine2UpgradeButton(int32_t level, int32_t price, bool active) {
  UpdateUpgradeButton(content::UpgradeKind::Machine2, level, price, active);
}

void UIManager::UpdateIncomeUpgradeButton(int32_t level, int32_t price, bool active) {
  UpdateUpgradeButton(content::UpgradeKind::Income, level, price, active);
}

void UIManager::ShowTapTutorial() {
  if (InGameScreen* screen = inGameScreenScript.Get()) screen->ShowTapTutorial();
}

void UIManager::HideTapTutorial() {
  if (InGameScreen* screen = inGameScreenScript.Get()) screen->HideTapTutorial();
}

void UIManager::ShowUpgradeTutorial() {
  if (InGameScreen* screen = inGameScreenScript.Get()) screen->ShowUpgradeTutorial();
}

void UIManager::HideUpgradeTutorial() {
  if (InGameScreen* screen = inGameScreenScript.Get()) screen->HideUpgradeTutorial();
}

void UIManager::ShowNewMachinePopup() {
  if (InGameScreen* screen = inGameScreenScript.Get()) screen->ShowNewMachinePopup();
}

void UIManager::HideNewMachinePopup() {
  if (InGameScreen* screen = inGameScreenScript.Get()) screen->HideNewMachinePopup();
}

void UIManager::ShowNewChefPopup() {
  if (InGameScreen* screen = inGameScreenScript.Get()) screen->ShowNewChefPopup();
}

void UIManager::HideNewChefPopup() {
  if (InGameScreen* screen = inGameScreenScript.Get()) screen->HideNewChefPopup();
}

// The callback is moved into the popup. If the popup is missing, onCollect is neither run nor
// kept, so whatever the caller leaves to it does not happen.
void UIManager::ShowWelcomeBack(int32_t coins, std::function<void()> onCollect) {
  if (WelcomeBackPopup* popup = welcomeBackPopup.Get()) popup->Show(coins, std::move(onCollect));
}

// One method serves both ways: the flag goes through unchanged, so a later call with false reports
// that saving works again.
void UIManager::SetSaveFailing(bool failing) {
  if (InGameScreen* screen = inGameScreenScript.Get()) screen->ShowSaveNotice(failing);
}

// The first number is the total before the reward, so 100 and 25 mean a player who had 100 coins
// and is given 25 more. Both have the same type, so the compiler will not catch a swap. They are
// set before the screen is shown.
void UIManager::ShowLevelFinishedScreen(int32_t prevTotalCoinCount, int32_t rewardCoinCount) {
  if (LevelFinishedScreen* screen = levelFinishedScreenScript.Get()) {
    screen->Setup(prevTotalCoinCount, rewardCoinCount);
    screen->Show();
  }
}

void UIManager::HideLevelFinishedScreen() {
  if (LevelFinishedScreen* screen = levelFinishedScreenScript.Get()) screen->Hide();
}

// Unlike the finished screen, this one is given no numbers, so it is shown without a Setup.
void UIManager::ShowLevelFailedScreen() {
  if (LevelFailedScreen* screen = levelFailedScreenScript.Get()) screen->Show();
}

void UIManager::HideLevelFailedScreen() {
  if (LevelFailedScreen* screen = levelFailedScreenScript.Get()) screen->Hide();
}

}  // namespace game_ui
