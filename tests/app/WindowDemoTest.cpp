// The window demo (the kitchen under a small UI): headless for its behaviour, in a real window
// (Xvfb) for what it draws and for a click that comes in as an SDL event.
#include <set>

#include <gtest/gtest.h>

#include "SdlClick.h"
#include "app/desktop/WindowDemo.h"
#include "content/ContentLoader.h"
#include "engine/camera/Display.h"
#include "engine/input/InputSystem.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RectLayout.h"
#include "platform/sdl/WindowRunner.h"
#include "support/WorldFixture.h"

namespace {

using engine::Vec2;

// The shipped content, loaded once for every test here.
const content::GameContent& Content() {
  static const content::ContentResult loaded =
      content::LoadGameContent(content::DefaultContentFolder());
  return loaded.content;
}

class WindowDemoTest : public testing_support::WorldFixture {
 protected:
  engine::Vec2 ButtonCenter() const {
    return demo.button->GetGameObject().GetComponent<engine::RectLayout>()->ScreenRect().Center();
  }
  void Click(Vec2 screen) {
    auto& input = world.GetSystem<engine::InputSystem>();
    input.QueueFingerDown(0, screen);
    input.QueueFingerUp(0, screen);
  }

  app::WindowDemo demo = app::BuildWindowDemo(world, Content());
};

TEST_F(WindowDemoTest, TheButtonRushesTheKitchenForAWhileAndOnlyOnTheButton) {
  RunFrames(2);
  ASSERT_TRUE(demo.kitchen.Exists());
  Click(Vec2(5.0f, 480.0f));  // the street, beside the button
  RunFrames(1);
  EXPECT_FLOAT_EQ(demo.kitchen->Speed(), 1.0f);
  Click(ButtonCenter());
  RunFrames(1);
  EXPECT_FLOAT_EQ(demo.kitchen->Speed(), 2.0f);
  EXPECT_NE(demo.servedLabel->text.find("rush"), std::string::npos) << demo.servedLabel->text;
  RunSeconds(app::kRushSeconds + 0.1);
  EXPECT_FLOAT_EQ(demo.kitchen->Speed(), 1.0f);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(WindowDemoTest, TheLabelCountsWhatTheChefsHandOver) {
  RunFrames(1);
  EXPECT_EQ(demo.servedLabel->text, "Served: 0");
  RunSeconds(20.0);
  ASSERT_GT(demo.kitchen->Served(), 0);
  EXPECT_EQ(demo.servedLabel->text, "Served: " + std::to_string(demo.kitchen->Served()));
}

TEST_F(WindowDemoTest, ShowsMeshesSmokeAndProgressBars) {
  RunSeconds(3.0);  // the first chefs are at work by now
  const engine::DrawList list = engine::CollectDrawList(world);
  std::set<engine::PrimitiveMesh> meshes;
  for (const auto& batch : list.meshes) meshes.insert(batch.mesh);
  EXPECT_GE(meshes.size(), 4u);  // boxes, spheres, cylinders, capsules, quads
  EXPECT_TRUE(meshes.count(engine::PrimitiveMesh::Quad)) << "a progress bar is up";
  EXPECT_GT(list.ParticleCount(), 0u) << "a working machine smokes";
}

// The same demo in a window: the frame and a click that arrives as SDL mouse events.
class WindowDemoOnScreen : public testing_support::WorldFixture {
 protected:
  void Open(int width, int height) {
    platform::sdl::RunnerOptions options;
    options.window.width = width;
    options.window.height = height;
    options.window.vsync = false;
    std::string error;
    runner = platform::sdl::WindowRunner::Create(options, &error);
    if (!runner) GTEST_SKIP() << "no window here: " << error;
    demo = app::BuildWindowDemo(world, Content());
  }
  void TearDown() override { runner.reset(); }

  std::unique_ptr<platform::sdl::WindowRunner> runner;
  app::WindowDemo demo;
};

TEST_F(WindowDemoOnScreen, ScreenshotHasTheWindowSizeAndAPicture) {
  for (auto [width, height] : {std::pair{540, 960}, std::pair{1280, 720}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    Open(width, height);
    if (!runner) return;
    const platform::FrameImage image = runner->RunFrames(world, 30, true);
    ASSERT_EQ(image.width, width);
    ASSERT_EQ(image.height, height);
    ASSERT_EQ(image.pixels.size(), static_cast<size_t>(width) * height * 4);
    std::set<uint32_t> colours;
    for (size_t i = 0; i < image.pixels.size(); i += 4 * 97) {
      colours.insert(image.pixels[i] << 16 | image.pixels[i + 1] << 8 | image.pixels[i + 2]);
    }
    EXPECT_GT(colours.size(), 20u);  // a scene, not a cleared screen
    runner.reset();
  }
}

TEST_F(WindowDemoOnScreen, SdlClickOnTheButtonRushesTheKitchenNextFrame) {
  Open(540, 960);
  if (!runner) return;
  runner->RunFrames(world, 2);
  const Vec2 center =
      demo.button->GetGameObject().GetComponent<engine::RectLayout>()->ScreenRect().Center();
  testing_support::PushSdlClick(*runner, center);
  EXPECT_FLOAT_EQ(demo.kitchen->Speed(), 1.0f);
  runner->RunFrames(world, 1);
  EXPECT_FLOAT_EQ(demo.kitchen->Speed(), 2.0f);
}

}  // namespace
