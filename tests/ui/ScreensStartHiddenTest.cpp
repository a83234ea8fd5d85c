// Every screen is built hidden, so the first Show is what the player sees.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "support/WorldFixture.h"
#include "ui/LevelFailedScreen.h"
#include "ui/LevelFinishedScreen.h"
#include "ui/StartScreen.h"

namespace {

// Runs one set of checks against the start, level finished and level failed screens. A case pairs
// a name with a function that builds its screen under the canvas it is given, and the checks work
// only through the UIScreen base, so they are the same for all three. Each run builds its own
// canvas and screen, expects it hidden, then calls Show and expects it visible.
struct ScreenCase {
  std::string name;
  std::function<game_ui::UIScreen&(engine::Transform&)> build;
};

class ScreensStartHiddenTest : public testing_support::WorldFixture,
                               public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreensStartHiddenTest, IsHiddenRightAfterBuildAndShowsWhenAsked) {
  engine::GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  game_ui::UIScreen& screen = GetParam().build(canvas.GetTransform());
  EXPECT_FALSE(screen.isVisible);
  EXPECT_FALSE(screen.GetGameObject().ActiveSelf());
  EXPECT_EQ(screen.GetTransform().Parent(), &canvas.GetTransform());
  // A screen that showed itself during its first frames would pass the checks above and fail after
  // these two.
  RunFrames(2);
  EXPECT_FALSE(screen.isVisible);
  screen.Show();
  EXPECT_TRUE(screen.isVisible);
  EXPECT_TRUE(screen.GetGameObject().ActiveInHierarchy());
  RunFrames(2);
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// The lambdas spell out their return type because deduction would drop the reference. The last one
// makes the case name the test's suffix, as in "/Start", so names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreensStartHiddenTest,
    ::testing::Values(ScreenCase{"Start",
                                 [](engine::Transform& c) -> game_ui::UIScreen& {
                                   return game_ui::StartScreen::Build(c);
                                 }},
                      ScreenCase{"LevelFinished",
                                 [](engine::Transform& c) -> game_ui::UIScreen& {
                                   return game_ui::LevelFinishedScreen::Build(c);
                                 }},
                      ScreenCase{"LevelFailed",
                                 [](engine::Transform& c) -> game_ui::UIScreen& {
                                   return game_ui::LevelFailedScreen::Build(c);
                                 }}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return info.param.name; });

}  // namespace
