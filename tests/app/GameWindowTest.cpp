// The game in a real window (Xvfb): a click on the play area arrives as SDL mouse events and
// reaches the level's director as a tap.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/curbside/GameSession.h"
#include "platform/sdl/WindowRunner.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

TEST(GameWindow, AClickOnThePlayAreaTapsTheDirector) {
  testing_support::LogCapture log;
  testing_support::TempFolder folder;
  platform::sdl::RunnerOptions options;
  options.window.vsync = false;
  std::string error;
  auto runner = platform::sdl::WindowRunner::Create(options, &error);
  if (!runner) GTEST_SKIP() << "no window here: " << error;
  auto session = app::GameSession::Create(app::SessionOptions{1, folder.Path(), {}, -1}, &error);
  ASSERT_NE(session, nullptr) << error;
  runner->RunFrames(session->World(), 5);
  simulation::Coordinator* director = session->Director();
  ASSERT_NE(director, nullptr);
  ASSERT_FLOAT_EQ(director->TargetSpeed(), 1.0f);

  const engine::Vec2 at = runner->Input().ToWindow(engine::Vec2(270.0f, 480.0f));
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.windowID = SDL_GetWindowID(runner->GetWindow().Handle());
    event.button.x = static_cast<int>(at.x);
    event.button.y = static_cast<int>(at.y);
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }
  runner->RunFrames(session->World(), 2);
  EXPECT_GT(director->TargetSpeed(), 6.0f);
  EXPECT_TRUE(log.Errors().empty());
  session.reset();
  runner.reset();
}

}  // namespace
