// A session in a real window (Xvfb), played through SDL's event queue as a player would:
// clicks, a touch, a drag, keys (the pause menu), a purchase and a resize, recorded on the way. Replayed
// headless afterwards it must reach the same state hash, make the same purchase, and leave
// the player's save as it was.
#include <SDL.h>
#include <gtest/gtest.h>

#include "SdlClick.h"
#include "engine/scene/WorldHash.h"
#include "engine/storage/Json.h"
#include "engine/storage/WholeFile.h"
#include "engine/ui/RectLayout.h"
#include "flow/StateManager.h"
#include "platform/FrameLoop.h"
#include "platform/sdl/WindowRunner.h"
#include "session/GameSession.h"
#include "session/ReplayFile.h"
#include "session/ReplayRecorder.h"
#include "session/ReplayRun.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "ui/GameSettings.h"
#include "ui/UIManager.h"

namespace {

using engine::Vec2;

void PushMouse(platform::sdl::WindowRunner& runner, Uint32 type, Vec2 screen) {
  const Vec2 at = runner.Input().ToWindow(screen);
  SDL_Event event{};
  event.type = type;
  const Uint32 window = SDL_GetWindowID(runner.GetWindow().Handle());
  if (type == SDL_MOUSEMOTION) {
    event.motion.windowID = window;
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = static_cast<int>(at.x);
    event.motion.y = static_cast<int>(at.y);
  } else {
    event.button.windowID = window;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<int>(at.x);
    event.button.y = static_cast<int>(at.y);
  }
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

void PushTouch(Uint32 type, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = 7;
  event.tfinger.fingerId = 1;
  event.tfinger.x = x;
  event.tfinger.y = y;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

TEST(ReplayWindowTest, AWindowSessionReplayedHeadlessReachesTheSameStateHash) {
  testing_support::LogCapture log;
  testing_support::TempFolder folder;
  const std::string save = R"({"level":0,"coins":1000,"chefLevel":1,"machineLevel":3})";
  ASSERT_TRUE(engine::WriteFileAtomic(folder / "gameStore.json", save).Ok());

  platform::sdl::RunnerOptions runnerOptions;
  runnerOptions.window.vsync = false;
  std::string error;
  auto runner = platform::sdl::WindowRunner::Create(runnerOptions, &error);
  if (!runner) GTEST_SKIP() << "no window here: " << error;

  std::filesystem::path file;
  uint64_t liveHash = 0;
  std::string saveAfterSession;
  {
    const app::SessionOptions options{7, folder.Path(), {}, -1};
    std::string why;
    const auto saves = app::ReplayRecorder::ReadSaves(folder.Path(), &why);
    auto session = app::GameSession::Create(options, &error);
    ASSERT_NE(session, nullptr) << error;
    auto recorder = app::RecordSession(*session, options, false, saves, why, std::nullopt);
    ASSERT_NE(recorder, nullptr);
    platform::FrameLoop loop = runner->Loop(session->World());
    // As the game's window does: its pause menu offers Quit.
    session->World().GetSystem<game_ui::GameSettings>().quit = [&loop] { loop.RequestQuit(); };
    recorder->Attach(loop);
    auto frames = [&loop](int count) {
      for (int i = 0; i < count; ++i) loop.StepFrame();
    };
    const Vec2 playArea(270.0f, 480.0f);
    frames(10);
    testing_support::PushSdlClick(*runner, playArea);  // past the start screen
    frames(20);
    const auto& chef =
        *game_ui::UIManager::Instance()->inGameScreenScript->Button(content::UpgradeKind::Chef);
    testing_support::PushSdlClick(
        *runner, chef.GetGameObject().GetComponent<engine::RectLayout>()->ScreenRect().Center());
    frames(15);
    ASSERT_EQ(flow::StateManager::Instance()->GetChefLevel(), 2) << "the click bought a chef";
    for (int i = 0; i < 3; ++i) {
      testing_support::PushSdlClick(*runner, playArea);
      frames(7);
    }
    PushTouch(SDL_FINGERDOWN, 0.5f, 0.4f);
    frames(3);
    PushTouch(SDL_FINGERUP, 0.5f, 0.4f);
    frames(5);
    // A drag across the play area pans the camera, over several steps.
    PushMouse(*runner, SDL_MOUSEBUTTONDOWN, Vec2(200.0f, 500.0f));
    for (float dx = 20.0f; dx <= 120.0f; dx += 20.0f) {
      frames(1);
      PushMouse(*runner, SDL_MOUSEMOTION, Vec2(200.0f + dx, 500.0f + dx * 0.3f));
    }
    PushMouse(*runner, SDL_MOUSEBUTTONUP, Vec2(320.0f, 536.0f));
    frames(10);
    testing_support::PushSdlKey(*runner, SDLK_SPACE);
    frames(10);
    // The pause menu, opened and closed again from the keyboard.
    testing_support::PushSdlKey(*runner, SDLK_ESCAPE);
    frames(20);
    testing_support::PushSdlKey(*runner, SDLK_ESCAPE);
    frames(20);
    // The window changes shape: the level is framed anew.
    SDL_SetWindowSize(runner->GetWindow().Handle(), 720, 540);
    frames(150);
    liveHash = engine::HashWorld(session->World());
    recorder->Finish();
    file = recorder->File();
  }
  ASSERT_TRUE(engine::ReadWholeFile(folder / "gameStore.json").Ok());
  saveAfterSession = engine::ReadWholeFile(folder / "gameStore.json").Value();

  // What the recording holds: the input, the screen's two shapes, the purchase.
  const app::ReplayRead recorded = app::ReadReplay(file);
  ASSERT_TRUE(recorded.Ok()) << recorded.error;
  EXPECT_EQ(recorded.replay.header.saves.gameStore, save) << "the save as the session found it";
  int inputs = 0;
  int sizes = 0;
  for (const app::ReplayEntry& entry : recorded.replay.entries) {
    inputs += entry.kind == app::ReplayEntry::Kind::Input;
    sizes += entry.kind == app::ReplayEntry::Kind::Display;
  }
  EXPECT_GE(inputs, 20) << "clicks, a touch, a drag and a key";
  EXPECT_EQ(sizes, 2);

  const std::filesystem::path report = folder / "report.json";
  const int rc = app::RunReplay(app::ReplayRunOptions{file, true, {}, report, false, {}});
  EXPECT_EQ(rc, 0);
  const auto json = engine::ReadJsonFile(report);
  ASSERT_TRUE(json.Ok()) << json.Message();
  EXPECT_EQ(json.Value()["stateHash"], app::HashText(liveHash));
  EXPECT_EQ(json.Value()["frames"], recorded.replay.EndFrame());
  EXPECT_EQ(json.Value()["chefLevel"], 2);
  EXPECT_EQ(json.Value()["replay"]["matches"], true);
  EXPECT_EQ(json.Value()["replay"]["purchasesReplayed"], 1);
  EXPECT_GT(json.Value()["replay"]["checkpoints"], 3);
  EXPECT_EQ(engine::ReadWholeFile(folder / "gameStore.json").Value(), saveAfterSession)
      << "the replay played on a folder of its own";
  EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
