// The pause menu and settings as a player uses them: presses on its buttons, the saved file,
// the game clock, and a reset that keeps the old record beside the new one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/camera/Display.h"
#include "engine/input/InputSystem.h"
#include "engine/render/MotionPreference.h"
#include "engine/storage/WholeFile.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"
#include "flow/StateManager.h"
#include "session/GameSession.h"
#include "support/TempFolder.h"
#include "ui/GameSettings.h"
#include "ui/StartScreen.h"
#include "ui/UIManager.h"

namespace {

using game_ui::Setting;

// A file that cannot be opened gives an empty string, not an error, so a check that looks for text
// fails on it while a check that some text is absent passes.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each test plays a real game session in its own temporary folder. Start builds the session and
// fetches its menu, Press clicks a button through its own Click, Frames moves the world on, and
// Read on the store shows what reached the disk. A test that restarts the game drops the session
// and calls Start again on the same folder, so what it then sees has come through the files.
class PauseMenuTest : public ::testing::Test {
 protected:
  // For a second start, call session.reset() first: Create runs before the assignment releases the
  // old session, so otherwise two sessions would be alive on one folder. An ASSERT that fails here
  // ends only this function, and the test body goes on.
  void Start() {
    std::string error;
    session = app::GameSession::Create(app::SessionOptions{1, folder.Path(), {}, 0}, &error);
    ASSERT_NE(session, nullptr) << error;
    Frames(5);
    menu = game_ui::UIManager::Instance()->pauseMenu.Get();
    ASSERT_NE(menu, nullptr);
    // The corner buttons come with the game, past the start screen.
    EXPECT_FALSE(menu->pauseButton->GetGameObject().ActiveInHierarchy());
    game_ui::UIManager::Instance()->startScreenScript->TapToStart();
    Frames(1);
  }
  // Steps the world by hand, without waiting for real time. Sixty steps make a second, so
  // Frames(30) is half a second of game time.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) session->World().Step(engine::kFixedStep);
  }
  // Click answers false when the button does not take the press, which makes a hidden or blocked
  // button a failure here and not a press that silently does nothing.
  void Press(const engine::Ref<engine::Button>& button) {
    ASSERT_NE(button.Get(), nullptr);
    ASSERT_TRUE(button->Click()) << button->GetGameObject().Name() << " cannot be pressed";
  }
  std::filesystem::path Store() const { return folder / "gameStore.json"; }

  // Declared before the session so that it is destroyed after it: members go in reverse order, and
  // the session still uses the folder while it lives.
  testing_support::TempFolder folder;
  std::unique_ptr<app::GameSession> session;
  // Not owned. It belongs to the running session, so it must not be used between session.reset()
  // and the next Start, which fetches it again.
  game_ui::PauseMenu* menu = nullptr;
};

TEST_F(PauseMenuTest, TheTogglesWriteTheirKeysAtOnceAndTheNextStartReadsThem) {
  Start();
  Frames(1);
  Press(menu->gearButton);
  ASSERT_TRUE(menu->IsSettingsShown());
  EXPECT_EQ(menu->ToggleLabel(Setting::Music), "Music: On");
  struct Case {
    engine::Ref<engine::Button> button;
    const char* key;
    const char* label;
  };
  const Case cases[] = {{menu->musicButton, "\"musicOn\":false", "Music: Off"},
                        {menu->soundEffectsButton, "\"soundEffectsOn\":false", "Sound effects: Off"},
                        {menu->vibrationButton, "\"vibrationOn\":false", "Vibration: Off"}};
  // The file is read right after each press, with the session still running and no frame stepped
  // in between, so a save left for a later frame or for closing the game would fail.
  for (const Case& c : cases) {
    Press(c.button);
    EXPECT_NE(Read(Store()).find(c.key), std::string::npos) << Read(Store());
  }
  EXPECT_EQ(menu->ToggleLabel(Setting::SoundEffects), "Sound effects: Off");
  EXPECT_EQ(menu->ToggleLabel(Setting::Vibration), "Vibration: Off");
  // Heard at once: a coin now is silent.
  session->Director()->Pay(10);
  EXPECT_EQ(session->Sounds().PlayedCount(simulation::Sound::Coin), 0);

  // The session must be gone before Start, which then has only the folder's files to take the
  // switches from.
  session.reset();
  Start();
  const flow::StateManager* state = flow::StateManager::Instance();
  EXPECT_FALSE(state->GetMusicOn());
  EXPECT_FALSE(state->GetSoundEffectsOn());
  EXPECT_FALSE(state->GetVibrationOn());
  Press(menu->gearButton);
  EXPECT_EQ(menu->ToggleLabel(Setting::Music), "Music: Off");
  // One press turns the loaded "off" into "on", so the button flips the value that was read back
  // and does not start from a default.
  Press(menu->musicButton);
  EXPECT_TRUE(state->GetMusicOn());
}

// The sliders step in tenths and stop at the ends, reduced motion toggles; all go to
// gameExtras.json at once, the mixer follows, and the next start reads them back.
TEST_F(PauseMenuTest, TheVolumeSlidersAndReducedMotionAreSavedHeardAndReadBack) {
  using engine::audio::Channel;
  using game_ui::Volume;
  Start();
  Press(menu->gearButton);
  EXPECT_EQ(menu->VolumeLabel(Volume::Music), "Music 100%");
  EXPECT_EQ(menu->ToggleLabel(Setting::ReducedMotion), "Reduced motion: Off");
  Press(menu->musicVolume.up);  // already full
  // Three steps of a tenth take the effects from 100% to 70%.
  for (int i = 0; i < 3; ++i) Press(menu->effectsVolume.down);
  // Ten presses already bring the music from 100% to 0%; the last two check that it stays there
  // and does not go below zero.
  for (int i = 0; i < 12; ++i) Press(menu->musicVolume.down);
  Press(menu->reducedMotionButton);
  EXPECT_EQ(menu->VolumeLabel(Volume::Music), "Music 0%");
  EXPECT_EQ(menu->VolumeLabel(Volume::Effects), "Effects 70%");
  EXPECT_EQ(menu->ToggleLabel(Setting::ReducedMotion), "Reduced motion: On");
  // The match is on the exact text: the three keys in this order, without spaces, and 0.7 written
  // without the stray digits that repeated float subtraction could leave.
  EXPECT_NE(Read(folder / "gameExtras.json")
                .find(R"("settings":{"musicVolume":0.0,"effectsVolume":0.7,"reducedMotion":true})"),
            std::string::npos)
      << Read(folder / "gameExtras.json");
  EXPECT_EQ(Read(Store()).find("Volume"), std::string::npos) << "the record keeps its 15 keys";
  // Frames steps only the world, so the audio is updated by hand before the channel volumes are
  // read.
  session->UpdateAudio(false);
  EXPECT_FLOAT_EQ(session->Mixer().ChannelVolume(Channel::Music), 0.0f);
  EXPECT_FLOAT_EQ(session->Mixer().ChannelVolume(Channel::Effects), 0.7f);
  EXPECT_TRUE(session->World().GetSystem<engine::MotionPreference>().Reduced());

  session.reset();
  Start();
  session->UpdateAudio(false);
  EXPECT_FLOAT_EQ(session->Mixer().ChannelVolume(Channel::Effects), 0.7f);
  EXPECT_TRUE(session->World().GetSystem<engine::MotionPreference>().Reduced());
  Press(menu->gearButton);
  EXPECT_EQ(menu->VolumeLabel(Volume::Effects), "Effects 70%");
  // One step up from the saved 0% gives 10%. Had the music volume not been read back, it would
  // still be at 100% and stay there.
  Press(menu->musicVolume.up);
  EXPECT_EQ(menu->VolumeLabel(Volume::Music), "Music 10%");
}

TEST_F(PauseMenuTest, OpeningStopsTheGameClockAndResumeStartsIt) {
  Start();
  const double before = session->World().GetTime().Clock();
  Press(menu->pauseButton);
  EXPECT_TRUE(menu->IsOpen());
  EXPECT_TRUE(session->Director()->IsPaused());
  Frames(30);
  // Exact equality is meant: a stopped clock adds nothing at all, not even a rounding error.
  EXPECT_EQ(session->World().GetTime().Clock(), before) << "stopped";
  Press(menu->resumeButton);
  EXPECT_FALSE(menu->IsOpen());
  Frames(30);
  // Thirty steps add about 0.5 s, and the bound of 0.4 leaves room for a frame or two around the
  // resume.
  EXPECT_GT(session->World().GetTime().Clock(), before + 0.4);
  EXPECT_FALSE(session->Director()->IsPaused());
}

// What a page does when it is hidden or loses the focus.
TEST_F(PauseMenuTest, ShowPauseMenuPausesOnceAndLeavesAnOpenPanelAsItIs) {
  Start();
  game_ui::UIManager& ui = *game_ui::UIManager::Instance();
  ui.ShowPauseMenu();
  EXPECT_TRUE(menu->IsOpen());
  EXPECT_TRUE(session->Director()->IsPaused());
  const double paused = session->World().GetTime().Clock();
  Frames(30);
  EXPECT_EQ(session->World().GetTime().Clock(), paused);
  Press(menu->settingsButton);
  ui.ShowPauseMenu();
  EXPECT_TRUE(menu->IsSettingsShown()) << "a second call keeps the settings up";
  Press(menu->backButton);
  // A single resume is enough after two calls to ShowPauseMenu, so the pauses are not counted up.
  Press(menu->resumeButton);
  Frames(30);
  EXPECT_GT(session->World().GetTime().Clock(), paused + 0.4);
}

TEST_F(PauseMenuTest, WithoutQuitResumeAndSettingsTakeTheBottomRows) {
  Start();
  // Gives the lower edge of the button's rectangle on the screen, or -1 when the UI system does
  // not list the button, which is how a hidden one is recognised. Larger values lie higher up.
  auto bottomOf = [this](const engine::Ref<engine::Button>& button) {
    float bottom = -1.0f;
    session->World().GetSystem<engine::UiSystem>().ForEachElement([&](const engine::UiElement& e) {
      if (e.object == &button->GetGameObject()) bottom = e.screenRect.min.y;
    });
    return bottom;
  };
  auto& settings = session->World().GetSystem<game_ui::GameSettings>();
  // An empty function will do, since the menu only looks at whether there is one and the test
  // never presses Quit.
  settings.quit = [] {};  // a desktop window
  Press(menu->pauseButton);
  Frames(1);
  const float quitRow = bottomOf(menu->quitButton);
  const float settingsRow = bottomOf(menu->settingsButton);
  ASSERT_GE(quitRow, 0.0f);
  ASSERT_GT(settingsRow, quitRow);
  // The menu is closed while the quit function is taken away, so that the next Open arranges its
  // rows for the new state.
  menu->Resume();
  settings.quit = nullptr;  // a browser
  menu->Open();
  Frames(1);
  EXPECT_EQ(bottomOf(menu->quitButton), -1.0f) << "no Quit shown";
  EXPECT_FLOAT_EQ(bottomOf(menu->settingsButton), quitRow);
  EXPECT_FLOAT_EQ(bottomOf(menu->resumeButton), settingsRow);
}

TEST_F(PauseMenuTest, AConfirmedResetKeepsADatedCopyAndStartsANewGame) {
  Start();
  flow::StateManager::Instance()->SetCoins(500);
  // Taken before the reset, as the dated copy must later match this text in full.
  const std::string old = Read(Store());
  Press(menu->gearButton);
  Press(menu->resetButton);
  ASSERT_TRUE(menu->IsConfirmShown());
  Press(menu->cancelResetButton);
  EXPECT_EQ(flow::StateManager::Instance()->GetCoins(), 500) << "cancel keeps everything";
  Press(menu->resetButton);
  Press(menu->confirmResetButton);
  Frames(5);
  EXPECT_FALSE(menu->IsOpen());
  EXPECT_EQ(flow::StateManager::Instance()->GetCoins(), 0);
  EXPECT_NE(Read(Store()).find("\"coins\":0"), std::string::npos);
  int copies = 0;
  // The copy's name holds the time of the reset, which the test cannot know, so the folder is
  // searched for the shape of the name.
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    // The prefix with its second point is 15 characters and the date 8, which puts the dash at
    // index 23; with the dash and 6 digits of time the name is 30 long.
    const std::string name = entry.path().filename().string();
    // gameStore.json.yyyymmdd-hhmmss
    if (name.size() == 30 && name.starts_with("gameStore.json.") && name[23] == '-') {
      ++copies;
      EXPECT_EQ(Read(entry.path()), old);
    }
  }
  // Exactly one copy also shows that the cancelled attempt made none.
  EXPECT_EQ(copies, 1);
  EXPECT_NE(session->Director(), nullptr) << "a level is played again";
}

// A merge popup dims and blocks everything under it, the corner buttons too: a tap that lands
// on the pause button or an upgrade button reaches neither, and only closes the popup (as a
// tap anywhere beside its card does); with the popup gone the same taps work.
TEST_F(PauseMenuTest, AMergePopupBlocksEveryButtonUnderItUntilItsOk) {
  // With 5000 coins the chef upgrade can be paid for, so in the loop below only the popup can be
  // what stops the purchase.
  ASSERT_TRUE(engine::WriteFileAtomic(Store(), R"({"level":0,"coins":5000})").Ok());
  Start();
  engine::World& world = session->World();
  // Queues a finger going down and up at one point, as real input would, then steps two frames.
  // Unlike Press, it leaves it to the game to find what lies under the point.
  const auto tap = [&](engine::Vec2 at) {
    auto& input = world.GetSystem<engine::InputSystem>();
    input.QueueFingerDown(0, at);
    input.QueueFingerUp(0, at);
    Frames(2);
  };
  const auto centre = [](const engine::Component& widget) {
    return widget.GetGameObject().GetComponent<engine::RectLayout>()->ScreenRect().Center();
  };
  tap(world.GetSystem<engine::Display>().Size() * 0.5f);  // past the start screen
  game_ui::InGameScreen& screen = *game_ui::UIManager::Instance()->inGameScreenScript;
  ASSERT_TRUE(screen.isVisible);
  const engine::Vec2 pause = centre(*menu->pauseButton);
  const engine::Vec2 chef = centre(*screen.Button(content::UpgradeKind::Chef));
  const flow::StateManager& saved = *flow::StateManager::Instance();

  // The popup is opened anew in each round because the tap of the round before has closed it.
  for (const engine::Vec2 at : {pause, chef}) {
    screen.ShowNewChefPopup();
    Frames(1);
    tap(at);
    EXPECT_FALSE(menu->IsOpen()) << "the pause button under the popup took the tap";
    EXPECT_EQ(saved.GetChefLevel(), 1) << "the chef button under the popup took the tap";
    EXPECT_EQ(saved.GetCoins(), 5000);
    EXPECT_FALSE(screen.IsPopupShown()) << "a tap beside the card closes the popup";
  }
  screen.ShowNewChefPopup();
  Frames(1);
  // This time the popup is closed by its own button, and the same two points are then tapped with
  // nothing above them.
  tap(centre(*screen.newChefPopupClose));
  ASSERT_FALSE(screen.IsPopupShown());
  EXPECT_FALSE(menu->IsOpen());
  tap(chef);
  EXPECT_EQ(saved.GetChefLevel(), 2) << "with the popup gone the same tap buys";
  tap(pause);
  EXPECT_TRUE(menu->IsOpen());
}

}  // namespace
