// The real window under a display (Xvfb in CI): the SDL backend's event pump and display size,
// and the frame loop drawing in it.
#include <array>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/Display.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "platform/FrameLoop.h"
#include "platform/sdl/WindowRunner.h"
#include "support/WorldFixture.h"

namespace {

using engine::Vec2;
using platform::sdl::RunnerOptions;
using platform::sdl::WindowRunner;

class WindowRunnerTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    RunnerOptions options;
    options.window.width = 360;
    options.window.height = 640;
    options.window.vsync = false;
    std::string error;
    runner = WindowRunner::Create(options, &error);
    if (!runner) GTEST_SKIP() << "no window here: " << error;
  }
  void TearDown() override { runner.reset(); }

  // A 100 x 100 button in the bottom-left corner, on a canvas of the window's own pixels.
  engine::Button& AddCornerButton() {
    engine::GameObject& canvasObject = world.CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>().SetReferenceResolution(Vec2(360.0f, 640.0f));
    engine::GameObject& object = world.CreateObject("Button", &canvasObject.GetTransform());
    auto& layout = object.AddComponent<engine::RectLayout>();
    layout.anchorMin = layout.anchorMax = layout.pivot = Vec2(0.0f);
    layout.sizeDelta = Vec2(100.0f);
    object.AddComponent<engine::Image>().color = engine::Vec4(1.0f, 0.5f, 0.0f, 1.0f);
    return object.AddComponent<engine::Button>();
  }

  std::unique_ptr<WindowRunner> runner;
};

TEST_F(WindowRunnerTest, DisplayFollowsTheDrawableSize) {
  platform::sdl::SdlBackend& backend = runner->GetBackend();
  backend.SyncDisplay(world);
  const engine::Display& display = world.GetSystem<engine::Display>();
  EXPECT_EQ(display.Size(), backend.DrawableSize());
  EXPECT_EQ(display.Size(), Vec2(360.0f, 640.0f));  // Xvfb has no high-DPI scaling
  EXPECT_EQ(display.DpiScale(), 1.0f);

  // A resize arrives as a window event; the display takes the new size from the pump, which
  // asks for the picture to be drawn again.
  SDL_SetWindowSize(runner->GetWindow().Handle(), 640, 360);
  bool redraw = false;
  for (int i = 0; i < 100 && display.Size() != Vec2(640.0f, 360.0f); ++i) {
    redraw = backend.PumpEvents(world).redraw || redraw;
    SDL_Delay(10);
  }
  EXPECT_EQ(display.Size(), Vec2(640.0f, 360.0f));
  EXPECT_TRUE(redraw);
}

TEST_F(WindowRunnerTest, PushedMouseClickGoesThroughThePumpToTheButton) {
  int clicks = 0;
  AddCornerButton().AddClickHandler([&clicks] { ++clicks; });
  runner->GetBackend().SyncDisplay(world);
  // Window y 600 from the top is screen y 40: on the button. Window y 40 is not.
  for (int y : {600, 40}) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event event{};
      event.type = type;
      event.button.button = SDL_BUTTON_LEFT;
      event.button.windowID = SDL_GetWindowID(runner->GetWindow().Handle());
      event.button.x = 50;
      event.button.y = y;
      ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    runner->RunFrames(world, 1);
  }
  EXPECT_EQ(clicks, 1);
}

TEST_F(WindowRunnerTest, ClosingTheWindowEndsTheRun) {
  for (const bool wholeApp : {true, false}) {
    SCOPED_TRACE(wholeApp ? "quit" : "window close");
    SDL_Event close{};
    if (wholeApp) {
      close.type = SDL_QUIT;
    } else {
      close.type = SDL_WINDOWEVENT;
      close.window.event = SDL_WINDOWEVENT_CLOSE;
      close.window.windowID = SDL_GetWindowID(runner->GetWindow().Handle());
    }
    ASSERT_EQ(SDL_PushEvent(&close), 1);
    platform::FrameLoop loop = runner->Loop(world);
    runner->GetBackend().Drive([&loop] { return loop.Frame(); });  // returns instead of looping
    EXPECT_TRUE(loop.QuitRequested());
    EXPECT_EQ(world.GetTime().FrameCount(), 0u);
  }
}

TEST_F(WindowRunnerTest, EscapeReachesTheGameAsAKey) {
  SDL_Event escape{};
  escape.type = SDL_KEYDOWN;
  escape.key.keysym.sym = SDLK_ESCAPE;
  escape.key.windowID = SDL_GetWindowID(runner->GetWindow().Handle());
  ASSERT_EQ(SDL_PushEvent(&escape), 1);
  bool pressed = false;
  platform::FrameLoop loop = runner->Loop(world);
  loop.SetAfterStep([&pressed](engine::World& w) {
    pressed = w.GetSystem<engine::InputSystem>().GetKeyDown(engine::Key::Escape);
  });
  EXPECT_TRUE(loop.StepFrame());
  EXPECT_TRUE(pressed);
  EXPECT_FALSE(loop.QuitRequested());
}

TEST_F(WindowRunnerTest, F11AndAltEnterToggleFullscreen) {
  struct Case {
    SDL_Keycode key;
    Uint16 mod;
  };
  for (const Case c : {Case{SDLK_F11, KMOD_NONE}, Case{SDLK_RETURN, KMOD_LALT}}) {
    SCOPED_TRACE(SDL_GetKeyName(c.key));
    const bool before = runner->GetWindow().IsFullscreen();
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.sym = c.key;
    press.key.keysym.mod = c.mod;
    EXPECT_TRUE(runner->GetBackend().HandleEvent(press, world).redraw);
    EXPECT_NE(runner->GetWindow().IsFullscreen(), before);
  }
  // Enter alone is a key for the game, not a window action.
  SDL_Event enter{};
  enter.type = SDL_KEYDOWN;
  enter.key.keysym.sym = SDLK_RETURN;
  const bool before = runner->GetWindow().IsFullscreen();
  EXPECT_FALSE(runner->GetBackend().HandleEvent(enter, world).redraw);
  EXPECT_EQ(runner->GetWindow().IsFullscreen(), before);
}

TEST_F(WindowRunnerTest, CapturedFrameIsTheDrawableWithTheSceneInIt) {
  engine::GameObject& cameraObject = world.CreateObject("Camera");
  cameraObject.AddComponent<engine::Camera>().SetMainTag(true);
  AddCornerButton();
  const platform::FrameImage image = runner->RunFrames(world, 3, true);
  EXPECT_EQ(world.GetTime().FrameCount(), 3u);
  ASSERT_EQ(image.width, 360);
  ASSERT_EQ(image.height, 640);
  ASSERT_EQ(image.pixels.size(), 360u * 640u * 4u);
  // Top row first: the orange button is in the last rows, not the first.
  auto pixel = [&image](int x, int y) {
    const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * 360 + x) * 4];
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  const auto button = pixel(50, 590);
  EXPECT_GE(button[0], 250);
  EXPECT_NEAR(button[1], 128, 3);  // sRGB 0.5, however the renderer rounds
  EXPECT_LE(button[2], 5);
  EXPECT_NE(pixel(50, 50), button);
}

}  // namespace
