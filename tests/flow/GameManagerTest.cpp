// Start-up and level sequencing: the singletons, the SDK's ready report, the wrap over the
// templates, restart and the level-completed report.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/FlowFixture.h"

namespace {

using flow::GameManager;
using flow::LevelManager;

// Drives the managers from start-up through level changes by way of their singletons and checks
// the SDK's record, the log, the built level and the screen. Most tests write or set progress, add
// the managers in start-up order, then call BecomeReady, which runs the waiting listeners before
// it returns. Start-up therefore needs no frame before its results are checked, while replacing a
// level that is already built takes frames. A save file has to be in place before the state
// manager is added, because that is when it gets read.
class GameManagerTest : public flow_test::FlowFixture {};

TEST_F(GameManagerTest, NothingStartsBeforeTheSdkIsReadyThenTheSavedLevelDoes) {
  WriteSave(R"({"level":1,"coins":30})");
  AddAllManagers();
  EXPECT_EQ(sdk.initializeCount, 1);
  // Several frames pass, so a start that was merely put off to the next frame would show up here
  // too.
  RunFrames(3);
  EXPECT_EQ(HolderCount(), 0);
  EXPECT_TRUE(sdk.started.empty());
  // -1 stands for an index not yet taken from the saved progress; the ready handler replaces it.
  EXPECT_EQ(GameManager::Instance()->LastUnlockedLevel(), -1);
  EXPECT_EQ(haptics.InitializeCount(), 0);

  sdk.BecomeReady();
  EXPECT_EQ(haptics.InitializeCount(), 1);
  EXPECT_EQ(GameManager::Instance()->LastUnlockedLevel(), 1);
  EXPECT_EQ(GameManager::Instance()->CurrentLevel(), 1);
  EXPECT_EQ(sdk.started, std::vector<int64_t>{1});
  EXPECT_EQ(BuiltLevel(), "L1");
  EXPECT_TRUE(Screen().IsShown());
  // The label counts from one and the index from zero, so saved level 1 reads "Level 2".
  EXPECT_EQ(Screen().LevelLabel(), "Level 2");
  EXPECT_EQ(Screen().CoinLabel(), "30");
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(GameManagerTest, TheReadyHandlerClearsTheDeveloperSwitches) {
  AddAllManagers();
  GameManager& game = *GameManager::Instance();
  // Each switch would leave a visible mark if it were obeyed: the special start would build L2 and
  // a reset would lose the 9 coins. Without a save the level is 0, so L0 with 9 coins shows that
  // both were cleared before they were used.
  game.resetGameStateOnStart = true;
  game.startGameWithSpecialLevel = true;
  game.startLevelIndex = 2;
  flow::StateManager::Instance()->SetCoins(9);
  sdk.BecomeReady();
  EXPECT_FALSE(game.resetGameStateOnStart);
  EXPECT_FALSE(game.startGameWithSpecialLevel);
  EXPECT_EQ(BuiltLevel(), "L0");
  EXPECT_EQ(flow::StateManager::Instance()->GetCoins(), 9);
}

TEST_F(GameManagerTest, StartGameBeforeReadyLogsTheMissingIndexAndStartsNothing) {
  AddAllManagers();
  GameManager::Instance()->StartGame();
  // Comparing the whole list also proves that nothing else was logged on the way.
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"Last unlocked level index is missing!"});
  EXPECT_TRUE(sdk.started.empty());
  EXPECT_EQ(HolderCount(), 0);
}

// Level i uses template i modulo 3; past the last one the end-of-game line is logged and the
// unreduced index goes to the SDK and the screen.
TEST_F(GameManagerTest, LevelIndexWrapsOverTheTemplates) {
  struct Case {
    int level;
    const char* built;
    bool endOfGame;
  };
  // Levels 2 and 3 sit on either side of the wrap: 2 is the last one without the end-of-game line,
  // and 3 % 3 = 0 gives L0 with it. Level 7 goes round twice, 7 % 3 = 1, so L1.
  const Case cases[] = {
      {0, "L0", false}, {2, "L2", false}, {3, "L0", true}, {4, "L1", true}, {7, "L1", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    log.Clear();
    std::vector<std::string> levelJournal;
    flow_test::ManualSdk localSdk;
    engine::DesktopHaptics localHaptics;
    {
      // The world lives in an inner block so that it ends before the journal, SDK and haptics its
      // components refer to. Its end also clears the singletons, or the next case's managers would
      // count as duplicates.
      engine::World local;
      local.CreateObject("StateManager").AddComponent<flow::StateManager>(folder.Path());
      // All cases share one folder, so each sets its own level over whatever the previous case
      // left there. It must happen before BecomeReady, when the game manager picks the level up.
      flow::StateManager::Instance()->SetLevel(c.level);
      local.CreateObject("UIManager").AddComponent<game_ui::UIManager>();
      local.CreateObject("LevelManager").AddComponent<LevelManager>();
      local.CreateObject("GameManager")
          .AddComponent<GameManager>(
              localSdk, localHaptics,
              std::vector<engine::Prefab>{flow_test::RecordingLevel(levelJournal, "L0"),
                                          flow_test::RecordingLevel(levelJournal, "L1"),
                                          flow_test::RecordingLevel(levelJournal, "L2")});
      localSdk.BecomeReady();
      // BuiltLevel and Screen go through the singletons, so here they look at the local world and
      // not at the fixture's.
      EXPECT_EQ(BuiltLevel(), c.built);
      EXPECT_EQ("L" + std::to_string(GameManager::Instance()->TemplateIndexOf(c.level)), c.built);
      EXPECT_EQ(localSdk.started, std::vector<int64_t>{c.level});
      EXPECT_EQ(LevelManager::Instance()->LevelIndex(), c.level);
      EXPECT_EQ(Screen().LevelLabel(), "Level " + std::to_string(c.level + 1));
      EXPECT_EQ(log.Has(engine::LogLevel::Info, "You've reached the end of the game!"),
                c.endOfGame);
    }
  }
}

// -1 once meant "no level" and locked the game at every start; no negative index names a level,
// so the loader keeps the first level instead, as it does for any bad value.
class NegativeSavedLevelTest : public GameManagerTest, public testing::WithParamInterface<int> {};

TEST_P(NegativeSavedLevelTest, StartsTheFirstLevel) {
  WriteSave("{\"level\":" + std::to_string(GetParam()) + "}");
  AddAllManagers();
  sdk.BecomeReady();
  EXPECT_EQ(BuiltLevel(), "L0");
  // The size is asserted first because the next check reads element 0.
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("\"level\" must be a whole number from 0"), std::string::npos)
      << log.Errors()[0];
}

INSTANTIATE_TEST_SUITE_P(Levels, NegativeSavedLevelTest, testing::Values(-1, -2));

TEST_F(GameManagerTest, RestartRebuildsTheSameLevelAndReportsItAgain) {
  WriteSave(R"({"level":2})");
  AddAllManagers();
  sdk.BecomeReady();
  RunFrames(2);
  ASSERT_EQ(BuiltLevel(), "L2");
  // Emptied so that the entry checked below can only come from the restart.
  journal.clear();

  GameManager::Instance()->RestartLevel();
  // The second report goes out inside the RestartLevel call, before the old level is gone and two
  // frames before the new one is built.
  EXPECT_EQ(sdk.started, (std::vector<int64_t>{2, 2}));
  EXPECT_FALSE(Screen().IsShown());
  RunFrames(1);  // the old level goes in this frame's flush
  // No holder at all between the two frames: the old level has left and the new one waits for the
  // next frame, so the two never overlap.
  EXPECT_EQ(HolderCount(), 0);
  EXPECT_EQ(journal.back(), "L2.OnDestroy");
  RunFrames(1);
  EXPECT_EQ(BuiltLevel(), "L2");
  EXPECT_TRUE(Screen().IsShown());
  EXPECT_EQ(Screen().LevelLabel(), "Level 3");
}

TEST_F(GameManagerTest, RestartBeforeAnyLevelIsRefused) {
  AddAllManagers();
  GameManager::Instance()->RestartLevel();
  // The refusal is one logged error, and no start is reported for a level that was never there.
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_TRUE(sdk.started.empty());
}

TEST_F(GameManagerTest, LevelEndReportsTheCurrentLevelWhateverTheArgument) {
  WriteSave(R"({"level":4})");
  AddAllManagers();
  sdk.BecomeReady();
  // Read after the start, so that the later comparison covers only what ending the level might
  // write.
  const std::string before = ReadSave();
  LevelManager::Instance()->LevelEnd(true);
  GameManager::Instance()->LevelFinished(false);
  // Both routes report, LevelEnd through the level manager and LevelFinished directly, and true or
  // false makes no difference. The number is the unreduced 4, although the level built is L1 (4 %
  // 3 = 1).
  EXPECT_EQ(sdk.completed, (std::vector<int64_t>{4, 4}));
  EXPECT_TRUE(LevelManager::Instance()->HasEnded());
  // The level stays and the progress is not touched.
  RunFrames(2);
  EXPECT_EQ(BuiltLevel(), "L1");
  EXPECT_EQ(ReadSave(), before);
}

TEST_F(GameManagerTest, ADuplicateManagerIsRemovedAndTheFirstKeepsWorking) {
  AddAllManagers();
  GameManager& first = *GameManager::Instance();
  // The template is named X so that a level built by the second manager could not be mistaken for
  // one of the first's.
  AddGameManager({flow_test::RecordingLevel(journal, "X")}, "SecondGameManager");
  EXPECT_EQ(log.Errors(),
            std::vector<std::string>{"Duplicate subclass of type GameManager! eliminating "
                                     "SecondGameManager while preserving GameManager"});
  EXPECT_EQ(GameManager::Instance(), &first);
  // The duplicate is turned away before it initializes the SDK a second time.
  EXPECT_EQ(sdk.initializeCount, 1);
  // The duplicate is logged at once, but its object is looked for only after a frame has run.
  RunFrames(1);
  bool secondLeft = false;
  world.ForEachObject([&](const engine::GameObject& o) {
    if (o.Name() == "SecondGameManager") secondLeft = true;
  });
  EXPECT_FALSE(secondLeft);
  sdk.BecomeReady();
  EXPECT_EQ(BuiltLevel(), "L0");
  // A single start report shows that the duplicate did not answer the ready call as well.
  EXPECT_EQ(sdk.started.size(), 1u);
}

TEST_F(GameManagerTest, InstancesClearWithTheirWorld) {
  {
    // The fixture's own world has no LevelManager yet, so this one becomes the instance although
    // it lives in another world.
    engine::World other;
    other.CreateObject("LevelManager").AddComponent<LevelManager>();
    EXPECT_NE(LevelManager::Instance(), nullptr);
  }
  EXPECT_EQ(LevelManager::Instance(), nullptr);
  // An instance left over from the ended world would make this one a duplicate and log an error.
  LevelManager& mine = AddLevelManager();
  EXPECT_EQ(LevelManager::Instance(), &mine);
  EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
