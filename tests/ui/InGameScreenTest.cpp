// The in-game screen: what it shows when the director pushes values, that it starts hidden
// with its hints and popups, that its buttons reach the level's director (and nothing without
// one), and that its layout fits upright phones and a wide window.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/Display.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"
#include "simulation/director/DirectorFixture.h"
#include "ui/GameControls.h"
#include "ui/InGameScreen.h"
#include "ui/InGameScreenLayout.h"

namespace {

using content::UpgradeKind;
using engine::UiRect;
using engine::Vec2;
using game_ui::InGameScreen;
using game_ui::UpgradeButton;

// Adds a canvas and a hidden screen to the director fixture but builds no level. A test that needs
// a director calls Build() itself, so the others show how the screen behaves alone.
class InGameScreenTest : public testing_support::DirectorFixture {
 protected:
  // Must stay declared above the screen: members are initialised in order of declaration, and the
  // screen is built under this canvas.
  engine::Canvas& canvas = world.CreateObject("Canvas").AddComponent<engine::Canvas>();
  InGameScreen& screen = InGameScreen::Build(canvas.GetTransform());

  // Gives the rectangle in screen pixels, the same space as finger positions, so its centre can be
  // passed to Click. The component's object must carry a RectLayout, and a frame must have run
  // since the last change of layout.
  static UiRect RectOf(const engine::Component& component) {
    return component.GetGameObject().GetComponent<engine::RectLayout>()->ScreenRect();
  }
  // Queues the press and the release together, so a single frame handles the whole click and its
  // effect can be checked on return.
  void Click(Vec2 at) {
    auto& input = world.GetSystem<engine::InputSystem>();
    input.QueueFingerDown(0, at);
    input.QueueFingerUp(0, at);
    RunFrames(1);
  }
  // In the kinds' order.
  std::vector<UpgradeButton*> Buttons() const {
    std::vector<UpgradeButton*> buttons;
    for (UpgradeKind kind : content::kUpgradeKinds) buttons.push_back(screen.Button(kind));
    return buttons;
  }
};

// The countdown is checked by its own flag, which is true even though the screen above it is
// hidden. The hints and popups have their own flags off, so showing the screen does not bring them
// up.
TEST_F(InGameScreenTest, StartsHiddenWithBothHintsAndPopupsHiddenAndTheCountdownUntouched) {
  EXPECT_FALSE(screen.isVisible);
  EXPECT_FALSE(screen.GetGameObject().ActiveSelf());
  for (auto* part : {&screen.tapTutorial, &screen.upgradeTutorial, &screen.newChefPopup,
                     &screen.newMachinePopup}) {
    ASSERT_TRUE(part->Exists());
    EXPECT_FALSE((*part)->ActiveSelf()) << (*part)->Name();
  }
  EXPECT_TRUE(screen.popularityBoostCountdown->ActiveSelf());

  // The hints and popups keep their own state across Hide and Show of the screen.
  screen.Show();
  // Hiding the screen must not clear the hint's own flag. After the second Show the upgrade hint
  // is visible again through its parents, while the tap hint, never asked for, stays hidden.
  screen.ShowUpgradeTutorial();
  screen.Hide();
  screen.Show();
  EXPECT_TRUE(screen.upgradeTutorial->ActiveInHierarchy());
  EXPECT_FALSE(screen.tapTutorial->ActiveInHierarchy());
  EXPECT_TRUE(log.Errors().empty());
}

// Levels are stored from zero, so 4 reads "Level 5" and 0 reads "Level 1". No frame runs after
// Setup, which shows that the coins skip the count-up, and a negative balance keeps its sign.
TEST_F(InGameScreenTest, SetupShowsTheLevelCountedFromOneAndTheCoinsAtOnce) {
  screen.Show();
  screen.Setup(4, 120);
  EXPECT_EQ(screen.levelText->text, "Level 5");
  EXPECT_EQ(screen.coinCountScript->coinText->text, "120");
  screen.Setup(0, -3);
  EXPECT_EQ(screen.levelText->text, "Level 1");
  EXPECT_EQ(screen.coinCountScript->coinText->text, "-3");
}

// The counter's own UpdateCoinCount counts up over time, while the screen's call of the same name
// jumps to the number. The 30 frames at the end take the count towards 500 past its half second,
// so a count left running would have replaced the 42.
TEST_F(InGameScreenTest, UpdateCoinCountDuringACountUpShowsTheNumberAtOnce) {
  screen.Show();
  screen.Setup(0, 10);
  game_ui::CoinCount& coins = *screen.coinCountScript;
  coins.UpdateCoinCount(500);
  RunFrames(5);
  ASSERT_TRUE(coins.IsCounting());
  screen.UpdateCoinCount(42);
  EXPECT_EQ(coins.coinText->text, "42");
  RunFrames(30);
  EXPECT_EQ(coins.coinText->text, "42");
}

TEST_F(InGameScreenTest, TheCountdownBarEmptiesAndTheLabelCountsTheSecondsLeft) {
  struct Case {
    float duration, elapsed, fill;
    const char* label;
  };
  // Fill is the share of time left and the label is the whole seconds left, cut and not rounded.
  // At 17.6 of 30 there are 12.4 left: fill 12.4 / 30 = 0.4133, label "12s". Past the end both
  // stay at zero, and a zero duration gives an empty bar instead of a division by zero.
  const Case cases[] = {
      {30, 0, 1.0f, "30s"},        {30, 29.6f, 0.4f / 30, "0s"}, {30, 30, 0.0f, "0s"},
      {30, 17.6f, 0.4133f, "12s"}, {30, 30.2f, 0.0f, "0s"},  // the routine's last step overshoots
      {0, 0, 0.0f, "0s"},                                    // a boost with no length
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.duration) + " " + std::to_string(c.elapsed));
    screen.UpdatePopularityBoost(c.duration, c.elapsed);
    EXPECT_NEAR(screen.popularityBoostCountdownProgress->FillAmount(), c.fill, 1e-3f);
    EXPECT_EQ(screen.popularityBoostCountdownText->text, c.label);
  }
  screen.HidePopularityBoost();
  EXPECT_FALSE(screen.popularityBoostCountdown->ActiveSelf());
  screen.ShowPopularityBoost();
  EXPECT_TRUE(screen.popularityBoostCountdown->ActiveSelf());
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// Gives each button its own level and price, so a value sent to the wrong one cannot pass. The
// calls must follow the order of Buttons(): the fifth, Chef2, is at index 4 and must show "Lvl.
// 5", 500 and be enabled, as even indices are.
TEST_F(InGameScreenTest, EachUpdateReachesItsOwnButton) {
  InGameScreen& s = screen;
  s.UpdateChefUpgradeButton(1, 100, true);
  s.UpdateMachineUpgradeButton(2, 200, false);
  s.UpdateIncomeUpgradeButton(3, 300, true);
  s.UpdatePopularityUpgradeButton(4, 400, false);
  s.UpdateChef2UpgradeButton(5, 500, true);
  s.UpdateMachine2UpgradeButton(6, 600, false);
  const std::vector<UpgradeButton*> buttons = Buttons();
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(buttons[i]->levelText->text, "Lvl. " + std::to_string(i + 1));
    EXPECT_EQ(buttons[i]->moneyText->text, std::to_string(100 * (i + 1)));
    EXPECT_EQ(buttons[i]->button->interactable, i % 2 == 0);
  }
}

// Opens both popups at once, so that closing the machine popup also shows that its button leaves
// the chef popup open. The frame before the first click lays the popups out, which their
// rectangles depend on.
TEST_F(InGameScreenTest, PopupsCloseWithTheirOwnOkButton) {
  screen.Show();
  screen.ShowNewChefPopup();
  screen.ShowNewMachinePopup();
  RunFrames(1);
  // The machine popup lies on top; its OK goes first.
  Click(RectOf(*screen.newMachinePopupClose).Center());
  EXPECT_FALSE(screen.newMachinePopup->ActiveSelf());
  EXPECT_TRUE(screen.newChefPopup->ActiveSelf());
  Click(RectOf(*screen.newChefPopupClose).Center());
  EXPECT_FALSE(screen.newChefPopup->ActiveSelf());
}

// The two handlers are called a different number of times, once and twice, so swapped wiring would
// show in the counts. They hold references to local counters and must not be called after this
// test ends.
TEST_F(InGameScreenTest, RestartsGoToTheGameControls) {
  int restarts = 0, starts = 0;
  auto& controls = world.GetSystem<game_ui::GameControls>();
  controls.restartLevel = [&] { ++restarts; };
  controls.startGame = [&] { ++starts; };
  screen.RestartLevel();
  screen.RestartGame();
  screen.RestartGame();
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(starts, 2);
}

// Build() is not called, so there is no director to receive the presses. The buttons are still
// shown and clicked as a player would, and the unchanged balance shows that nothing was sold.
TEST_F(InGameScreenTest, AButtonPressWithNoLevelLoadedDoesNothing) {
  screen.Show();
  progress().coins = 1000;
  RunFrames(1);
  for (UpgradeButton* button : Buttons()) Click(RectOf(*button).Center());
  EXPECT_EQ(progress().coins, 1000);
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// Every button, pressed on screen with both hints up, buys its own upgrade from the director.
TEST_F(InGameScreenTest, EachButtonBuysItsUpgradeFromTheLevelsDirector) {
  // Enough coins for all six purchases, set before the level is built so that the buttons can be
  // pressed from the first frame on.
  progress().coins = 5000;
  Build();
  screen.Show();
  screen.ShowTapTutorial();
  screen.ShowUpgradeTutorial();
  RunFrames(1);
  auto& p = progress();
  // Holds a pointer to the saved level and not its value, so that each check reads what the last
  // click left behind.
  struct Case {
    UpgradeButton* button;
    const int32_t* level;
    int32_t before;
  };
  const Case cases[] = {
      {screen.Button(UpgradeKind::Chef), &p.chefLevel, 1},
      {screen.Button(UpgradeKind::Machine), &p.machineLevel, 1},
      {screen.Button(UpgradeKind::Income), &p.incomeLevel, 1},
      {screen.Button(UpgradeKind::Popularity), &p.popularityLevel, 0},
      {screen.Button(UpgradeKind::Chef2), &p.chef2Level, 0},
      {screen.Button(UpgradeKind::Machine2), &p.machine2Level, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button->GetGameObject().Name());
    // Also guards against crossed buttons: if the chef button raised the machine level as well,
    // the machine's row would already start at 2 and stop here.
    ASSERT_EQ(*c.level, c.before);
    const int32_t coins = p.coins;
    Click(RectOf(*c.button).Center());
    EXPECT_EQ(*c.level, c.before + 1);
    EXPECT_LT(p.coins, coins);
  }
  // The tap hint lets fingers through to the kitchen.
  const UiRect hint = RectOf(*screen.tapTutorial->GetComponent<engine::RectLayout>());
  // Asks at the middle of the hint while it is still up, where a finger meant for the kitchen
  // would land.
  EXPECT_FALSE(world.GetSystem<engine::UiSystem>().IsOverUi(hint.Center()));
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// Strict comparisons on both axes let rectangles share an edge: one from 0 to 10 and one from 10
// to 20 do not overlap.
bool Overlap(const UiRect& a, const UiRect& b) {
  return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}

// The screen's own edges count as inside, so a rectangle that fills the screen exactly passes.
bool Inside(const UiRect& inner, Vec2 screenSize) {
  return inner.min.x >= 0 && inner.min.y >= 0 && inner.Max().x <= screenSize.x &&
         inner.Max().y <= screenSize.y;
}

TEST_F(InGameScreenTest, TheButtonsFitEveryScreenShapeWithoutCoveringTheTopOrTheCountdown) {
  screen.Show();
  for (Vec2 size : {Vec2(540, 960), Vec2(1080, 1920), Vec2(1280, 720), Vec2(1920, 1080)}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    // The new size reaches the rectangles only after a frame, so everything below is measured
    // after RunFrames.
    world.GetSystem<engine::Display>().SetSize(size);
    RunFrames(1);
    EXPECT_EQ(screen.layout->IsWide(), size.x > size.y);
    // The bar's height is in canvas units and the scale factor turns it into pixels. Screen y
    // grows upwards, so the strip begins at the screen height less the bar, and a button's top
    // must not rise above that.
    const float topStrip =
        size.y - game_ui::InGameScreenLayout::kTopBarHeight * canvas.ScaleFactor();
    const UiRect countdown =
        RectOf(*screen.popularityBoostCountdown->GetComponent<engine::RectLayout>());
    EXPECT_TRUE(Inside(countdown, size));
    const std::vector<UpgradeButton*> buttons = Buttons();
    for (size_t i = 0; i < buttons.size(); ++i) {
      const UiRect rect = RectOf(*buttons[i]);
      EXPECT_TRUE(Inside(rect, size)) << i;
      EXPECT_LE(rect.Max().y, topStrip) << i;
      // A button squeezed to nothing could pass the fit and overlap checks, so each must also have
      // some area.
      EXPECT_GT(rect.size.x * rect.size.y, 0.0f) << i;
      EXPECT_FALSE(Overlap(rect, countdown)) << i;
      // Starts after i, which compares each pair once and never a button with itself.
      for (size_t j = i + 1; j < buttons.size(); ++j) {
        EXPECT_FALSE(Overlap(rect, RectOf(*buttons[j]))) << i << " and " << j;
      }
    }
    // Wide, the kitchen keeps most of the width.
    if (size.x > size.y) {
      // Only the first button's left edge is measured: at 1280 x 720 it must lie beyond x = 640.
      EXPECT_GT(RectOf(*buttons[0]).min.x, size.x * 0.5f);
    }
  }
}

}  // namespace
