// The game in a real window (Xvfb): the start screen, the in-game screen at a phone's and a
// desktop's shape, clicks on the upgrade buttons and taps on the play area, all arriving as
// SDL mouse events. The screenshots are left in the test's folder for a person to look at.
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "SdlClick.h"
#include "content/UpgradeKind.h"
#include "engine/camera/Camera.h"
#include "engine/core/NumberText.h"
#include "engine/scene/Transform.h"
#include "engine/storage/WholeFile.h"
#include "engine/ui/RectLayout.h"
#include "flow/StateManager.h"
#include "platform/PngFile.h"
#include "platform/sdl/WindowRunner.h"
#include "session/GameSession.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "truck/TapControl.h"
#include "truck/Truck.h"
#include "ui/UIManager.h"

namespace {

using engine::Vec2;

// Fixture that plays the real game through its window. A test calls Open, clicks past the start
// screen, then clicks or presses keys and reads the result from the UI, the director or the saved
// state. The folder and the log last for the whole test, so a second Open meets the files the
// first session left.
class GameWindowTest : public ::testing::Test {
 protected:
  // A window of the given size with the game in it, from saved progress (JSON) if given, at
  // a chosen level if given.
  bool Open(int width, int height, const std::string& saved = {}, int32_t level = -1) {
    // The save has to be on disk before the session is created below. An empty string writes
    // nothing and leaves the folder as it is.
    if (!saved.empty()) {
      EXPECT_TRUE(engine::WriteFileAtomic(folder / "gameStore.json", saved).Ok());
    }
    platform::sdl::RunnerOptions options;
    options.window.width = width;
    options.window.height = height;
    // Without vsync the frames need not wait for the display's refresh, so runs of hundreds of
    // frames finish sooner.
    options.window.vsync = false;
    std::string error;
    runner = platform::sdl::WindowRunner::Create(options, &error);
    // False here means no window could be made. No session exists yet, and the tests answer with a
    // skip rather than a failure.
    if (!runner) return false;
    session = app::GameSession::Create(app::SessionOptions{1, folder.Path(), {}, level}, &error);
    EXPECT_NE(session, nullptr) << error;
    // Ten frames run before the test takes over, so its first click meets a game already under
    // way.
    runner->RunFrames(session->World(), 10);
    return session != nullptr;
  }
  // The session goes before the runner it was played in. Tests that loop over shapes also call
  // this by hand, and gtest calls it once more at the end, when resetting the empty pointers does
  // nothing.
  void TearDown() override {
    session.reset();
    runner.reset();
  }
  // The click is only queued as an SDL event. The two frames let the game read it and act on it,
  // so callers can check the outcome straight away. Needs an open window and session.
  void Click(Vec2 screen) {
    testing_support::PushSdlClick(*runner, screen);
    runner->RunFrames(session->World(), 2);
  }
  game_ui::UIManager& Ui() { return *game_ui::UIManager::Instance(); }
  // Works for a widget whose own game object carries a RectLayout; the result is in the screen
  // coordinates that Click takes.
  Vec2 Centre(const engine::Component& widget) {
    return widget.GetGameObject().GetComponent<engine::RectLayout>()->ScreenRect().Center();
  }
  static engine::UiRect RectOf(const engine::Component& widget) {
    return widget.GetGameObject().GetComponent<engine::RectLayout>()->ScreenRect();
  }
  // Two rectangles are apart if a gap separates them on either axis. Touching edges count as
  // apart: one spanning x 0 to 100 and another starting at x 100 pass, while a start at 99 leaves
  // it to the y axis.
  static bool Apart(const engine::UiRect& a, const engine::UiRect& b) {
    return a.Max().x <= b.min.x || b.Max().x <= a.min.x || a.Max().y <= b.min.y ||
           b.Max().y <= a.min.y;
  }
  // A point of the kitchen clear of the UI: the middle of the screen.
  Vec2 PlayArea() { return Vec2(static_cast<float>(width) * 0.5f, height * 0.5f); }

  testing_support::LogCapture log;
  testing_support::TempFolder folder;
  std::unique_ptr<platform::sdl::WindowRunner> runner;
  std::unique_ptr<app::GameSession> session;
  // PlayArea halves these two, giving (270, 480) by default. Open's parameters of the same names
  // hide them and do not set them, so a test that opens another shape must assign both itself.
  int width = 540;
  float height = 960.0f;
};

TEST_F(GameWindowTest, TheInGameScreenAtAPhonesAndADesktopsShape) {
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1280, 720}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    width = w;
    height = static_cast<float>(h);
    // A skip leaves the whole test, so the remaining shape is not tried either.
    if (!Open(w, h)) GTEST_SKIP() << "no window here";
    ASSERT_TRUE(Ui().startScreenScript->isVisible) << "the start screen greets the player";
    Click(PlayArea());
    EXPECT_FALSE(Ui().startScreenScript->isVisible) << "the first tap starts";
    ASSERT_TRUE(Ui().inGameScreenScript->isVisible);
    const platform::FrameImage image = runner->RunFrames(session->World(), 240, true);
    std::string error;
    const std::string file = "in_game_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
    EXPECT_TRUE(platform::WritePng(file, image, &error)) << error;
    std::set<uint32_t> colours;
    // Four bytes make a pixel, so this samples every 97th one, about 5,345 of a 540x960 picture.
    // As 97 divides neither 540 nor 1280, the sampled column shifts from row to row instead of
    // repeating.
    for (size_t i = 0; i < image.pixels.size(); i += 4 * 97) {
      // The first three bytes are packed into one number, so 255, 128, 0 becomes 0xFF8000. The
      // fourth byte is left out and cannot make two equal colours differ.
      colours.insert(image.pixels[i] << 16 | image.pixels[i + 1] << 8 | image.pixels[i + 2]);
    }
    // A blank window would give a single colour, so this many shows that a scene was really drawn,
    // without tying the test to exact pixels.
    EXPECT_GT(colours.size(), 40u);
    // Closed before the next pass, because Open replaces the runner first and would otherwise
    // destroy it under a session that is still alive.
    TearDown();
  }
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(GameWindowTest, AClickOnAnEnabledButtonBuysAndOnADisabledOneDoesNothing) {
  // Plenty of coins; every machine anchor already has its machine.
  if (!Open(540, 960, R"({"level":0,"coins":1000,"chefLevel":1,"machineLevel":3})")) {
    GTEST_SKIP() << "no window here";
  }
  Click(PlayArea());  // past the start screen
  const flow::StateManager& saved = *flow::StateManager::Instance();
  ASSERT_EQ(saved.GetCoins(), 1000);
  game_ui::InGameScreen& screen = *Ui().inGameScreenScript;
  const game_ui::UpgradeButton& machine = *screen.Button(content::UpgradeKind::Machine);
  const game_ui::UpgradeButton& chef = *screen.Button(content::UpgradeKind::Chef);
  // With 1000 coins in hand the button is off because there is no place left for a machine, not
  // for want of money.
  ASSERT_FALSE(machine.button->interactable);
  Click(Centre(machine));
  // Level and coins are both checked, so a click that charged without buying would fail too.
  EXPECT_EQ(saved.GetMachineLevel(), 3);
  EXPECT_EQ(saved.GetCoins(), 1000);

  ASSERT_TRUE(chef.button->interactable);
  Click(Centre(chef));
  EXPECT_EQ(saved.GetChefLevel(), 2);
  // Only a drop is asked for, which keeps the test independent of the chef's price.
  EXPECT_LT(saved.GetCoins(), 1000);
  // The purchase must reach the running kitchen as well as the saved level.
  EXPECT_EQ(session->Director()->Chefs().size(), 2u);
}

TEST_F(GameWindowTest, ATapOnThePlayAreaShowsTheEffectAndSpeedsTheKitchenUp) {
  if (!Open(540, 960)) GTEST_SKIP() << "no window here";
  Click(PlayArea());  // past the start screen
  simulation::Coordinator* director = session->Director();
  ASSERT_NE(director, nullptr);
  ASSERT_FLOAT_EQ(director->TargetSpeed(), 1.0f);
  // Tap effects are children of the indicator. The count is compared with this one rather than
  // with zero, in case some are there already.
  const size_t effectsBefore = Ui().tapIndicator->GetTransform().Children().size();
  Click(PlayArea());
  EXPECT_GT(director->TargetSpeed(), 6.0f);
  EXPECT_GT(Ui().tapIndicator->GetTransform().Children().size(), effectsBefore);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(GameWindowTest, InTheTruckLevelAClickOnTheBuyControlAddsASegmentACounterAndAMachine) {
  if (!Open(540, 960, R"({"coins":300})", 2)) GTEST_SKIP() << "no window here";
  Click(PlayArea());  // past the start screen
  auto* truck = session->World().FindObjectOfType<truck::Truck>();
  ASSERT_NE(truck, nullptr);
  simulation::Coordinator& director = *session->Director();
  ASSERT_EQ(truck->TruckParts().size(), 1u);
  ASSERT_EQ(director.Counters().size(), 1u);
  ASSERT_EQ(director.Machines().size(), 1u);
  const auto& control = *truck->truckBuyPart->GetComponent<truck::TapControl>();
  // The control stands in the world, not in the UI, so its tap centre goes from local to world
  // space and then through the camera to a screen point. The depth in z is dropped for the click.
  const engine::Vec3 onScreen =
      engine::Camera::Main(session->World())
          ->WorldToScreenPoint(control.GetTransform().TransformPoint(control.tapCenter));
  Click(Vec2(onScreen.x, onScreen.y));
  EXPECT_EQ(truck->TruckParts().size(), 2u);
  EXPECT_EQ(director.Counters().size(), 2u);
  EXPECT_EQ(director.Machines().size(), 2u);
  // The pop, the front's move and the camera's glide to the new middle, then a look.
  const platform::FrameImage image = runner->RunFrames(session->World(), 120, true);
  std::string error;
  EXPECT_TRUE(platform::WritePng("truck_540x960.png", image, &error)) << error;
  // The camera has to have come to rest on its target; a check made during the glide would fail.
  EXPECT_FLOAT_EQ(engine::Camera::Main(session->World())->GetTransform().Position().x,
                  truck->cameraFollowTarget->GetTransform().Position().x);
  // The level adds its starting coins to the saved 300 and the segment's cost comes off: with 50
  // and 100, say, 250 would remain. The match is exact, so any coin earned during these frames
  // would break it.
  EXPECT_EQ(flow::StateManager::Instance()->GetCoins(),
            300 + truck->startCoinCount - truck->upgradeTruckCost);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(GameWindowTest, TheLastPurchaseOffersTheNextLevelThroughTheRewardScreen) {
  // One income level short of the corner stall's end; merges at their allowance.
  if (!Open(540, 960,
            R"({"level":0,"coins":1000,"chefLevel":2,"machineLevel":3,"incomeLevel":3,)"
            R"("chef2Level":1,"machine2Level":1})")) {
    GTEST_SKIP() << "no window here";
  }
  Click(PlayArea());  // past the start screen
  game_ui::InGameScreen& screen = *Ui().inGameScreenScript;
  ASSERT_FALSE(screen.IsNextLevelButtonShown());
  // This single purchase, from income level 3, is what finishes the level.
  Click(Centre(*screen.Button(content::UpgradeKind::Income)));
  ASSERT_TRUE(flow::StateManager::Instance()->GetHasFinished());
  ASSERT_TRUE(screen.IsNextLevelButtonShown()) << "the finished level offers the way on";
  // The next-level button must not cover either corner button, or a click meant for one could land
  // on the other.
  for (const engine::Button* corner :
       {Ui().pauseMenu->pauseButton.Get(), Ui().pauseMenu->gearButton.Get()}) {
    EXPECT_TRUE(Apart(RectOf(*screen.nextLevelButton), RectOf(*corner)))
        << corner->GetGameObject().Name();
  }
  // Read after the purchase is paid for, so the later sums differ from it by the reward alone.
  const int32_t coins = flow::StateManager::Instance()->GetCoins();
  std::string error;
  // Taking the picture also plays 30 frames, so removing a screenshot from this test changes its
  // timing.
  EXPECT_TRUE(platform::WritePng("finished_540x960.png",
                                 runner->RunFrames(session->World(), 30, true), &error))
      << error;

  Click(Centre(*screen.nextLevelButton));
  game_ui::LevelFinishedScreen& reward = *Ui().levelFinishedScreenScript;
  ASSERT_TRUE(reward.isVisible);
  EXPECT_TRUE(platform::WritePng("next_reward_540x960.png",
                                 runner->RunFrames(session->World(), 90, true), &error))
      << error;
  // With the 90 frames of the picture above, the reward has had 240 frames to count up before its
  // total is read.
  runner->RunFrames(session->World(), 150);
  EXPECT_EQ(reward.coinCountScript->CurrentValue(), coins + 100);
  EXPECT_EQ(reward.coinCountScript->coinText->text, engine::FormatNumber(coins + 100));
  Click(Centre(*reward.continueButton));
  runner->RunFrames(session->World(), 30);
  EXPECT_FALSE(reward.isVisible);
  // The index counts from 0 and the label from 1, so index 1 reads "Level 2". The chef level falls
  // from 2 back to 1, while the coins carry over.
  EXPECT_EQ(session->LevelIndex(), 1);
  EXPECT_EQ(flow::StateManager::Instance()->GetLevel(), 1);
  EXPECT_EQ(flow::StateManager::Instance()->GetChefLevel(), 1);
  EXPECT_EQ(flow::StateManager::Instance()->GetCoins(), coins + 100);
  EXPECT_EQ(screen.LevelLabel(), "Level 2");
  EXPECT_FALSE(screen.IsNextLevelButtonShown());
  EXPECT_TRUE(platform::WritePng("next_level_540x960.png",
                                 runner->RunFrames(session->World(), 120, true), &error))
      << error;
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(GameWindowTest, EscapeOpensThePauseMenuAndStopsTheClockAndResumeStartsIt) {
  if (!Open(540, 960)) GTEST_SKIP() << "no window here";
  Click(PlayArea());  // past the start screen
  engine::World& world = session->World();
  game_ui::PauseMenu& menu = *Ui().pauseMenu;
  ASSERT_FALSE(menu.IsOpen());

  testing_support::PushSdlKey(*runner, SDLK_ESCAPE);
  runner->RunFrames(world, 2);
  EXPECT_TRUE(menu.IsOpen());
  // Taken once the menu is open, so the comparison below can be exact: frames go on running, but
  // none may add to the clock.
  const double paused = world.GetTime().Clock();
  const int32_t coins = flow::StateManager::Instance()->GetCoins();
  runner->RunFrames(world, 240);
  EXPECT_EQ(world.GetTime().Clock(), paused) << "the game clock stands while paused";
  EXPECT_EQ(flow::StateManager::Instance()->GetCoins(), coins);
  EXPECT_TRUE(menu.IsOpen()) << "Escape never quits";

  // The menu's buttons must still answer while the clock stands, or the game could not be resumed
  // by a click.
  Click(Centre(*menu.resumeButton));
  EXPECT_FALSE(menu.IsOpen());
  runner->RunFrames(world, 30);
  EXPECT_GT(world.GetTime().Clock(), paused);

  // Escape twice: open, then back out to the game.
  testing_support::PushSdlKey(*runner, SDLK_ESCAPE);
  // Frames run between the two presses so that each is handled by itself, the first opening the
  // menu and the second closing it.
  runner->RunFrames(world, 2);
  EXPECT_TRUE(menu.IsOpen());
  testing_support::PushSdlKey(*runner, SDLK_ESCAPE);
  runner->RunFrames(world, 2);
  EXPECT_FALSE(menu.IsOpen());
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(GameWindowTest, ThePauseButtonsSitTopLeftAndTheMenuFitsTheScreenAtEveryShape) {
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1280, 720}, std::pair{1000, 700}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    width = w;
    height = static_cast<float>(h);
    if (!Open(w, h)) GTEST_SKIP() << "no window here";
    game_ui::PauseMenu& menu = *Ui().pauseMenu;
    EXPECT_FALSE(menu.pauseButton->GetGameObject().ActiveInHierarchy())
        << "not over the start screen";
    Click(PlayArea());
    ASSERT_TRUE(menu.pauseButton->GetGameObject().ActiveInHierarchy());
    for (const engine::Button* corner : {menu.pauseButton.Get(), menu.gearButton.Get()}) {
      const engine::UiRect rect = RectOf(*corner);
      // The limit scales with the window: 162 at a width of 540, 384 at 1280.
      EXPECT_LT(rect.min.x, static_cast<float>(w) * 0.3f) << "at the left";
      EXPECT_GT(rect.min.y, height * 0.6f) << "near the top (origin bottom-left)";
      EXPECT_LE(rect.Max().y, height);
      for (content::UpgradeKind kind : content::kUpgradeKinds) {
        EXPECT_TRUE(Apart(rect, RectOf(*Ui().inGameScreenScript->Button(kind))))
            << corner->GetGameObject().Name() << " over a card";
      }
    }
    Click(Centre(*menu.pauseButton));
    EXPECT_TRUE(menu.IsOpen());
    EXPECT_FALSE(menu.pauseButton->GetGameObject().ActiveInHierarchy()) << "hidden under the menu";
    // The menu and the settings panel lie wholly on the screen, landscape too.
    const auto onScreen = [&](const engine::GameObject& panel) {
      const engine::UiRect rect = panel.GetComponent<engine::RectLayout>()->ScreenRect();
      EXPECT_GE(rect.min.x, 0.0f) << panel.Name();
      EXPECT_GE(rect.min.y, 0.0f) << panel.Name();
      EXPECT_LE(rect.Max().x, static_cast<float>(w)) << panel.Name();
      EXPECT_LE(rect.Max().y, height) << panel.Name();
    };
    onScreen(*menu.menuPanel);
    Click(Centre(*menu.settingsButton));
    // An assert, since the clicks on the slider below mean nothing unless the panel is up.
    ASSERT_TRUE(menu.IsSettingsShown());
    onScreen(*menu.settingsPanel);
    // A slider's - and + take real clicks, one tenth each.
    Click(Centre(*menu.effectsVolume.down));
    EXPECT_EQ(menu.VolumeLabel(game_ui::Volume::Effects), "Effects 90%");
    // This also puts the volume back to where the pass found it, so the next shape, which shares
    // the folder, can expect 90% after one step down again.
    Click(Centre(*menu.effectsVolume.up));
    EXPECT_EQ(menu.VolumeLabel(game_ui::Volume::Effects), "Effects 100%");
    std::string error;
    EXPECT_TRUE(platform::WritePng("settings_" + std::to_string(w) + "x" + std::to_string(h) + ".png",
                                   runner->RunFrames(session->World(), 2, true), &error))
        << error;
    TearDown();
  }
}

TEST_F(GameWindowTest, TheRewardAndFailedScreensDrawOverTheGame) {
  if (!Open(540, 960)) GTEST_SKIP() << "no window here";
  Click(PlayArea());
  // Pairs a picture's file name with the call that brings its screen up and the check that it is
  // up. Both are functions, so they run in the loop and not when the table is built.
  struct Shot {
    const char* file;
    std::function<void()> show;
    std::function<bool()> visible;
  };
  const Shot shots[] = {
      {"reward_540x960.png", [&] { Ui().ShowLevelFinishedScreen(400, 100); },
       [&] { return Ui().levelFinishedScreenScript->isVisible; }},
      {"failed_540x960.png", [&] { Ui().ShowLevelFailedScreen(); },
       [&] { return Ui().levelFailedScreenScript->isVisible; }},
  };
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.file);
    // The screen is called up directly, with no level played to its end.
    shot.show();
    ASSERT_TRUE(shot.visible());
    // Mid-way through the reward: coins in flight.
    const platform::FrameImage image = runner->RunFrames(session->World(), 90, true);
    std::string error;
    EXPECT_TRUE(platform::WritePng(shot.file, image, &error)) << error;
    // Both screens are hidden after either shot, so the failed screen is not drawn over the
    // reward. Hiding one that is not up therefore has to be harmless.
    Ui().HideLevelFinishedScreen();
    Ui().HideLevelFailedScreen();
  }
  EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
