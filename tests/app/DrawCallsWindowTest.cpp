// What a frame of each game screen costs the renderer in a real window (Xvfb): its own count of
// draw calls, on the start screen, in every level (the truck grown by a few segments), on the
// reward screen, in the pause menu and in its settings. The frames are left in the test's
// folder as draw_calls_*.png for a person to compare.
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "SdlClick.h"
#include "engine/storage/WholeFile.h"
#include "platform/PngFile.h"
#include "platform/gl/Renderer.h"
#include "platform/sdl/WindowRunner.h"
#include "session/GameSession.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "truck/Truck.h"
#include "ui/UIManager.h"

namespace {

using engine::Vec2;

// The most draw calls a screen may take: the software renderers phones' browsers fall back
// to, and the browser's own per-call cost, make every call count.
constexpr int kMaxDrawCalls = 50;

struct Screen {
  const char* name;
  int32_t level;
  const char* saved;  // progress to start from, JSON
  bool play;          // past the start screen
  // Brings the screen up; the frames after it are the ones measured.
  std::function<void(platform::sdl::WindowRunner&, app::GameSession&)> show;
  int minInstances;  // meshes, shadows and particles the kitchen shows at least
};

void Nothing(platform::sdl::WindowRunner&, app::GameSession&) {}

game_ui::UIManager& Ui() { return *game_ui::UIManager::Instance(); }

void Pause(platform::sdl::WindowRunner& runner, app::GameSession& session) {
  testing_support::PushSdlKey(runner, SDLK_ESCAPE);
  runner.RunFrames(session.World(), 2);
  ASSERT_TRUE(Ui().pauseMenu->IsOpen());
}

const Screen kScreens[] = {
    {"start", 0, "", false, Nothing, 10},
    {"level0", 0, "", true, Nothing, 20},
    {"level1", 1, "", true, Nothing, 20},
    {"truck", 2, R"({"coins":5000})", true,
     [](platform::sdl::WindowRunner& runner, app::GameSession& session) {
       auto* truck = session.World().FindObjectOfType<truck::Truck>();
       ASSERT_NE(truck, nullptr);
       for (int i = 0; i < 3; ++i) {
         ASSERT_TRUE(truck->BuyTruckPart()) << "segment " << i + 2;
         runner.RunFrames(session.World(), 45);  // past the pop
       }
       ASSERT_EQ(truck->TruckParts().size(), 4u);
     },
     40},
    {"reward", 0, "", true,
     [](platform::sdl::WindowRunner&, app::GameSession&) {
       Ui().ShowLevelFinishedScreen(400, 100);
       ASSERT_TRUE(Ui().levelFinishedScreenScript->isVisible);
     },
     20},
    {"pause", 0, "", true, Pause, 20},
    {"settings", 0, "", true,
     [](platform::sdl::WindowRunner& runner, app::GameSession& session) {
       Pause(runner, session);
       Ui().pauseMenu->OpenSettings();
       ASSERT_TRUE(Ui().pauseMenu->IsSettingsShown());
     },
     20},
};

TEST(DrawCallsWindowTest, EveryScreenDrawsInAFewCallsAndShowsItsPicture) {
  testing_support::LogCapture log;
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    testing_support::TempFolder folder;
    if (*screen.saved != '\0') {
      ASSERT_TRUE(engine::WriteFileAtomic(folder / "gameStore.json", screen.saved).Ok());
    }
    platform::sdl::RunnerOptions options;
    options.window.vsync = false;
    std::string error;
    auto runner = platform::sdl::WindowRunner::Create(options, &error);
    if (!runner) GTEST_SKIP() << "no window here: " << error;
    auto session = app::GameSession::Create(
        app::SessionOptions{1, folder.Path(), {}, screen.level}, &error);
    ASSERT_NE(session, nullptr) << error;
    runner->RunFrames(session->World(), 10);
    if (screen.play) {
      testing_support::PushSdlClick(*runner, Vec2(270.0f, 480.0f));
      runner->RunFrames(session->World(), 2);
      ASSERT_TRUE(Ui().inGameScreenScript->isVisible);
    }
    screen.show(*runner, *session);
    // Customers come, chefs cook, coins fly: a busy frame, not the first one.
    const platform::FrameImage image = runner->RunFrames(session->World(), 240, true);
    const platform::gl::FrameStats stats = runner->GetRenderer().LastFrameStats();
    EXPECT_LE(stats.drawCalls, kMaxDrawCalls);
    EXPECT_GE(stats.instances, screen.minInstances);
    EXPECT_TRUE(platform::WritePng(std::string("draw_calls_") + screen.name + ".png", image, &error))
        << error;
    std::set<uint32_t> colours;
    for (size_t i = 0; i < image.pixels.size(); i += 4 * 97) {
      colours.insert(image.pixels[i] << 16 | image.pixels[i + 1] << 8 | image.pixels[i + 2]);
    }
    EXPECT_GT(colours.size(), 40u) << "a picture, not a blank";
    std::printf("%-9s %3d draw calls, %5d instances\n", screen.name, stats.drawCalls,
                stats.instances);
    session.reset();
    runner.reset();
  }
  EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
