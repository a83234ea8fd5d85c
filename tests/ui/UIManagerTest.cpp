// The screen switchboard: registration as a singleton, and forwarding to the screens; the
// director's values per purchase kind, read off each kind's button.
#include <initializer_list>

#include <gtest/gtest.h>

#include "simulation/director/DirectorFixture.h"
#include "support/WorldFixture.h"
#include "ui/UIManager.h"

namespace {

using content::PurchaseRefusal;
using content::UpgradeKind;
using game_ui::UIManager;
using game_ui::UpgradeButton;

// Drives the manager as its callers do and reads the result off the screens' own labels, icons and
// buttons. Most tests run in a plain world and pass in hand-picked values; the last one lets a
// real director supply them. A value goes through the manager to a screen and then to one widget,
// and ExpectCard compares a whole upgrade card at once.
class UIManagerTest : public testing_support::WorldFixture {};

// What one upgrade card shows the player.
struct Card {
  UpgradeKind kind;
  const char* title;
  const char* level;
  // The price as text, or "Max" when there is nothing further to buy.
  const char* money;
  // Whether the money icon is active: false for a card at its maximum and for a locked one, true
  // for one that is merely too dear.
  bool coin;
  bool interactable;
};

void ExpectCard(const game_ui::InGameScreen& screen, const Card& want) {
  SCOPED_TRACE(want.title);
  const UpgradeButton* button = screen.Button(want.kind);
  // A failed ASSERT leaves only this function, so the caller still goes on to its next card; the
  // trace above tells which card failed.
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->TitleText()->text, want.title);
  EXPECT_EQ(button->levelText->text, want.level);
  EXPECT_EQ(button->moneyText->text, want.money);
  EXPECT_EQ(button->moneyIcon->ActiveSelf(), want.coin);
  EXPECT_EQ(button->button->interactable, want.interactable);
}

TEST_F(UIManagerTest, DestroyingTheInstanceClearsItAndALaterOneRegisters) {
  engine::GameObject& first = world.CreateObject("UI");
  UIManager& registered = first.AddComponent<UIManager>();
  EXPECT_EQ(UIManager::Instance(), &registered);
  EXPECT_TRUE(registered.IsCanvasActive());

  world.Destroy(&first);
  // A manager on its way out no longer blocks a new one.
  UIManager& replacement = world.CreateObject("UI2").AddComponent<UIManager>();
  // Checked before any frame has run, while the first object is still waiting to be removed.
  EXPECT_EQ(UIManager::Instance(), &replacement);
  // The first manager's removal must not clear the slot now that the replacement holds it.
  RunFrames(1);
  EXPECT_EQ(UIManager::Instance(), &replacement);
  // This time nobody has taken over, so the slot must end up null rather than keep pointing at a
  // destroyed manager.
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
  // Comparing the whole list also proves that the duplicate logs exactly one error.
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"Duplicate subclass of type UIManager! "
                                                   "eliminating Extra while preserving Canvas"});
  // No frame has run since the duplicate was added, so it must be marked for destruction as part
  // of being added.
  EXPECT_TRUE(second.IsBeingDestroyed());
  EXPECT_EQ(UIManager::Instance()->GetGameObject().Name(), "Canvas");
}

TEST_F(UIManagerTest, TheInGameScreenShowsWhatItIsToldUntilHidden) {
  UIManager& ui = world.CreateObject("UI").AddComponent<UIManager>();
  const game_ui::InGameScreen& screen = *ui.inGameScreenScript;
  EXPECT_FALSE(screen.IsShown());
  // The level counts from zero, so 4 reads "Level 5". A negative coin count is shown with its
  // sign, not clamped to zero.
  ui.ShowInGameScreen(4, -20);
  EXPECT_TRUE(screen.IsShown());
  EXPECT_EQ(screen.LevelLabel(), "Level 5");
  EXPECT_EQ(screen.CoinLabel(), "-20");
  // Neither of these was shown in this test; hiding them anyway must leave the screen itself up.
  ui.HidePopularityBoost();
  ui.HideTapTutorial();
  EXPECT_TRUE(screen.IsShown());
  ui.HideInGameScreen();
  EXPECT_FALSE(screen.IsShown());
}

TEST_F(UIManagerTest, StartUpBuildsEveryScreenHiddenAndForwardsToThem) {
  UIManager& ui = world.CreateObject("UI").AddComponent<UIManager>();
  ASSERT_TRUE(ui.IsCanvasActive());
  // The list type is spelled out because the four pointers have different types, and a bare braced
  // list could not settle on one.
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
  // A price of -1 stands for "no further level" and reads "Max".
  ui.UpdateChefUpgradeButton(2, -1, false);
  const UpgradeButton& chef = *screen.Button(content::UpgradeKind::Chef);
  EXPECT_EQ(chef.moneyText->text, "Max");
  EXPECT_FALSE(chef.button->interactable);
  ui.ShowNewChefPopup();
  EXPECT_TRUE(screen.newChefPopup->ActiveSelf());
  ui.HideNewChefPopup();
  EXPECT_FALSE(screen.newChefPopup->ActiveSelf());

  // 400 is the total before the reward and 100 the reward; this label shows the reward alone.
  ui.ShowLevelFinishedScreen(400, 100);
  EXPECT_EQ(ui.levelFinishedScreenScript->rewardCoinsText->text, "+100");
  ui.ShowLevelFailedScreen();
  EXPECT_TRUE(ui.levelFailedScreenScript->isVisible);
  ui.HideLevelFailedScreen();
  EXPECT_FALSE(ui.levelFailedScreenScript->isVisible);
  EXPECT_TRUE(log.Errors().empty());
}

// Every kind's values land on that kind's card and no other: all six are pushed before any
// is read, so a push to the wrong card leaves its own card wrong.
TEST_F(UIManagerTest, EachKindsCardShowsTheLevelPriceOrMaxAndFlagItWasGiven) {
  UIManager& ui = world.CreateObject("UI").AddComponent<UIManager>();
  simulation::DirectorScreens& screens = ui;  // as the director sees it
  struct Case {
    int32_t level, price;
    PurchaseRefusal refusal;
    Card shown;
  };
  // The rows keep price and refusal apart: a price of 0 is still a price, shown as "0" with its
  // coin, while MaxLevel gives "Max" without one. TooFewCoins keeps the price and coin and only
  // disables the button.
  const Case cases[] = {
      {3, 120, PurchaseRefusal::None, {UpgradeKind::Chef, "Chef", "Lvl. 3", "120", true, true}},
      {2, -1, PurchaseRefusal::MaxLevel,
       {UpgradeKind::Machine, "Grill", "Lvl. 2", "Max", false, false}},
      {5, 0, PurchaseRefusal::None, {UpgradeKind::Income, "Income", "Lvl. 5", "0", true, true}},
      {0, 30, PurchaseRefusal::TooFewCoins,
       {UpgradeKind::Popularity, "Boost", "Lvl. 0", "30", true, false}},
      {1, 400, PurchaseRefusal::None,
       {UpgradeKind::Chef2, "Merge Chefs", "Lvl. 1", "400", true, true}},
      {4, -1, PurchaseRefusal::MaxLevel,
       {UpgradeKind::Machine2, "Merge Grills", "Lvl. 4", "Max", false, false}},
  };
  for (const Case& c : cases)
    screens.UpdateUpgradeButton(c.shown.kind, c.level, c.price, c.refusal);
  for (const Case& c : cases) ExpectCard(*ui.inGameScreenScript, c.shown);

  // The named updates are the same door, one kind each.
  ui.UpdateChefUpgradeButton(11, 1, false);
  ui.UpdateMachineUpgradeButton(12, 2, false);
  ui.UpdateIncomeUpgradeButton(13, 3, false);
  ui.UpdatePopularityUpgradeButton(14, 4, false);
  ui.UpdateChef2UpgradeButton(15, 5, false);
  ui.UpdateMachine2UpgradeButton(16, 6, false);
  // Relies on kUpgradeKinds listing the kinds in the order of the six calls above: i = 3 is
  // Popularity, which was given 14 and 4, so its card must read "Lvl. 14" and "4". A kind added to
  // the table without a matching call here would fail.
  for (size_t i = 0; i < content::kUpgradeKindCount; ++i) {
    const UpgradeButton& button = *ui.inGameScreenScript->Button(content::kUpgradeKinds[i]);
    EXPECT_EQ(button.levelText->text, "Lvl. " + std::to_string(11 + i)) << i;
    EXPECT_EQ(button.moneyText->text, std::to_string(1 + i)) << i;
  }
  EXPECT_TRUE(log.Errors().empty());
}

// Brings the level, the progress and the Build call that the test below sets up its director with.
class UIManagerWithDirectorTest : public testing_support::DirectorFixture {};

// The real director's first push, through the switchboard: the flag is the director's rule,
// not "the coins cover the price" (the chef is affordable but has no free counter).
TEST_F(UIManagerWithDirectorTest, TheDirectorsValuesReachEachKindsCard) {
  // One counter in all, and the chef is already at level 1, so none is left for another.
  level->counterPositions.resize(1);
  // 100 coins cover the chef at 60, the machine at 50 and popularity at 30, but not the merges at
  // 150 and 200, so both outcomes appear among the cards.
  progress().coins = 100;
  progress().incomeLevel = 2;  // past the income table's end
  // Created before Build so that the director's first push has screens to land on.
  UIManager& ui = world.CreateObject("UI").AddComponent<UIManager>();
  Build();
  RunFrames(1);
  const Card cards[] = {
      {UpgradeKind::Chef, "Chef", "Lvl. 1", "60", false, false},  // a lock, not a coin
      {UpgradeKind::Machine, "Grill", "Lvl. 1", "50", true, true},
      {UpgradeKind::Income, "Income", "Lvl. 2", "Max", false, false},
      {UpgradeKind::Popularity, "Boost", "Lvl. 0", "30", true, true},
      {UpgradeKind::Chef2, "Merge Chefs", "Lvl. 0", "150", true, false},
      {UpgradeKind::Machine2, "Merge Grills", "Lvl. 0", "200", true, false},
  };
  for (const Card& card : cards) ExpectCard(*ui.inGameScreenScript, card);
  EXPECT_EQ(ui.inGameScreenScript->CoinLabel(), "100");
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

}  // namespace
