// The screen switchboard: registration as a singleton, and forwarding to the screens.
#include <initializer_list>

#include <gtest/gtest.h>

#include "support/WorldFixture.h"
#include "ui/UIManager.h"

namespace {

using game_ui::UIManager;

class UIManagerTest : public testing_support::WorldFixture {};

TEST_F(UIManagerTest, DestroyingTheInstanceClearsItAndALaterOneRegisters) {
  engine::GameObject& first = world.CreateObject("UI");
  UIManager& registered = first.AddComponent<UIManager>();
  EXPECT_EQ(UIManager::Instance(), &registered);
  EXPECT_TRUE(registered.IsCanvasActive());

  world.Destroy(&first);
  // A manager on its way out no longer blocks a new one.
  UIManager& replacement = world.CreateObject("UI2").AddComponent<UIManager>();
  EXPECT_EQ(UIManager::Instance(), &replacement);
  RunFrames(1);
  EXPECT_EQ(UIManager::Instance(), &replacement);
  world.Destroy(&replacement.GetGameObject());
  RunFrames(1);
  EXPECT_EQ(UIManager::Instance(), nullptr);

  UIManager& later = world.CreateObject("UI3").AddComponent<UIManager>();
  EXPECT_EQ(UIManager::Instance(), &later);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(UIManagerTest, ADuplicateIsEliminatedWithTheExactLine) {
  world.CreateObject("Canvas").AddComponent<UIManager>();
  engine::GameObject& second = world.CreateObject("Extra");
  second.AddComponent<UIManager>();
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"Duplicate subclass of type UIManager! "
                                                   "eliminating Extra while preserving Canvas"});
  EXPECT_TRUE(second.IsBeingDestroyed());
  EXPECT_EQ(UIManager::Instance()->GetGameObject().Name(), "Canvas");
}

TEST_F(UIManagerTest, TheInGameScreenShowsWhatItIsToldUntilHidden) {
  UIManager& ui = world.CreateObject("UI").AddComponent<UIManager>();
  EXPECT_FALSE(ui.GetInGameScreen().IsShown());
  ui.ShowInGameScreen(4, -20);
  EXPECT_TRUE(ui.GetInGameScreen().IsShown());
  EXPECT_EQ(ui.GetInGameScreen().LevelIndex(), 4);
  EXPECT_EQ(ui.GetInGameScreen().TotalCoinCount(), -20);
  ui.HidePopularityBoost();
  ui.HideTapTutorial();
  EXPECT_TRUE(ui.GetInGameScreen().IsShown());
  ui.HideInGameScreen();
  EXPECT_FALSE(ui.GetInGameScreen().IsShown());
}

TEST_F(UIManagerTest, StartUpBuildsEveryScreenHiddenAndForwardsToThem) {
  UIManager& ui = world.CreateObject("UI").AddComponent<UIManager>();
  ASSERT_TRUE(ui.IsCanvasActive());
  for (const game_ui::UIScreen* screen : std::initializer_list<const game_ui::UIScreen*>{
           ui.startScreenScript.Get(), ui.inGameScreenScript.Get(),
           ui.levelFinishedScreenScript.Get(), ui.levelFailedScreenScript.Get()}) {
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->isVisible);
  }

  ui.ShowStartScreen(0, 250);
  EXPECT_TRUE(ui.startScreenScript->isVisible);
  EXPECT_EQ(ui.startScreenScript->levelText->text, "Level 1");
  EXPECT_EQ(ui.startScreenScript->coinCountScript->coinText->text, "250") << "at once";

  ui.ShowInGameScreen(2, 40);
  game_ui::InGameScreen& screen = *ui.inGameScreenScript;
  EXPECT_TRUE(screen.isVisible);
  EXPECT_EQ(screen.levelText->text, "Level 3");
  ui.UpdateCoinCount(75);
  EXPECT_EQ(screen.coinCountScript->coinText->text, "75");
  ui.UpdateChefUpgradeButton(2, -1, false);
  EXPECT_EQ(screen.chefUpgradeButton->moneyText->text, "Max");
  EXPECT_FALSE(screen.chefUpgradeButton->button->interactable);
  ui.ShowNewChefPopup();
  EXPECT_TRUE(screen.newChefPopup->ActiveSelf());
  ui.HideNewChefPopup();
  EXPECT_FALSE(screen.newChefPopup->ActiveSelf());

  ui.ShowLevelFinishedScreen(400, 100);
  EXPECT_EQ(ui.levelFinishedScreenScript->rewardCoinsText->text, "+100");
  ui.ShowLevelFailedScreen();
  EXPECT_TRUE(ui.levelFailedScreenScript->isVisible);
  ui.HideLevelFailedScreen();
  EXPECT_FALSE(ui.levelFailedScreenScript->isVisible);
  EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
