// The real start-up: the shipped content, the local publisher SDK and a fresh data folder,
// as the headless run does it.
#include <string>

#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "content/LevelTemplate.h"
#include "engine/services/LocalPublisherSdk.h"
#include "flow/FlowFixture.h"
#include "flow/LogCounter.h"
#include "flow/StartupScene.h"

namespace {

class StartupSceneTest : public flow_test::FlowFixture {
 protected:
  void SetUp() override {
    const content::ContentResult loaded = content::LoadGameContent(content::DefaultContentFolder());
    ASSERT_TRUE(loaded.Ok()) << loaded.error;
    gameContent = loaded.content;
  }
  content::GameContent gameContent;
  engine::LocalPublisherSdk localSdk{world, folder.Path()};
  flow::GameServices services{localSdk, haptics, folder.Path()};
};

TEST_F(StartupSceneTest, AFreshGameStartsLevelZeroOneFrameAfterStartUpWithoutErrors) {
  flow::BuildStartupScene(world, gameContent, services);
  // Every manager is registered inside the build; the record is loaded before the SDK runs.
  ASSERT_NE(flow::StateManager::Instance(), nullptr);
  ASSERT_NE(game_ui::UIManager::Instance(), nullptr);
  ASSERT_NE(flow::LevelManager::Instance(), nullptr);
  ASSERT_NE(flow::GameManager::Instance(), nullptr);
  EXPECT_TRUE(game_ui::UIManager::Instance()->IsCanvasActive());
  EXPECT_EQ(flow::GameManager::Instance()->LevelData().size(), 3u);
  EXPECT_EQ(HolderCount(), 0);

  RunFrames(1);
  EXPECT_TRUE(localSdk.IsReady());
  EXPECT_EQ(BuiltLevel(), gameContent.levels[0]->name);
  EXPECT_TRUE(Screen().IsShown());
  EXPECT_EQ(haptics.InitializeCount(), 1);
  RunFrames(60);
  EXPECT_TRUE(log.Errors().empty());
  EXPECT_EQ(log.Infos(), std::vector<std::string>{"No GameState found, generating new one."});

  const std::string events = engine::ReadWholeFile(localSdk.EventFile()).Value();
  EXPECT_NE(events.find(R"({"event":"level_started","level":0,"frame":1})"), std::string::npos)
      << events;
  // Nothing was saved: no setter ran.
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(StartupSceneTest, TheSavedLevelIsTheOneBuilt) {
  WriteSave(R"({"level":2,"coins":-7})");
  flow::BuildStartupScene(world, gameContent, services);
  RunFrames(1);
  ASSERT_EQ(BuiltLevel(), gameContent.levels[2]->name);
  const engine::GameObject* copy = &flow::LevelManager::Instance()
                                        ->GetLevelHolder()
                                        ->GetTransform()
                                        .Children()[0]
                                        ->GetGameObject();
  const auto* level = copy->GetComponent<content::LevelTemplate>();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->Definition().kind, content::LevelKind::Truck);
  EXPECT_EQ(Screen().LevelLabel(), "Level 3");
  // A balance below zero from an old save loads; the truck's start coins, given on the first
  // entry, come on top of it.
  EXPECT_EQ(Screen().CoinLabel(), "193");
}

TEST(LogCounterTest, CountsInfoAndErrorLinesAndEachDistinctText) {
  flow::LogCounter counter;
  testing_support::LogCapture shown;
  const engine::LogSink previous = engine::SetLogSink({});
  engine::SetLogSink(counter.SinkForwardingTo(previous));
  engine::SetDebugLogging(true);
  engine::LogInfo("a");
  engine::LogError("b");
  engine::LogInfo("a");
  engine::LogDebug("not counted");
  engine::SetDebugLogging(false);
  engine::SetLogSink(previous);
  EXPECT_EQ(counter.ToJson().dump(), R"({"info":2,"error":1,"lines":{"a":2,"b":1}})");
  EXPECT_EQ(shown.Lines().size(), 4u);  // still passed on
  EXPECT_EQ(counter.CountOf("a"), 2u);
}

}  // namespace
