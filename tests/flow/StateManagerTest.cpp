// The saved-progress store: the file's exact text, reading, and every way the file or the disk
// can let it down.
#include <cerrno>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/storage/Json.h"
#include "flow/FlowFixture.h"
#include "flow/GameStateJson.h"

namespace {

using engine::LogLevel;
using flow::GameState;
using flow::StateManager;

// The expected save text for a new game, byte for byte: fixed key order, no spaces, no line break
// at the end. Other tests derive their expected text by replacing single values in it, so a new or
// moved key has to change here as well as in the serialiser.
constexpr const char* kNewGame =
    R"({"level":0,"coins":0,"chefLevel":1,"machineLevel":1,"incomeLevel":1,"popularityLevel":0,)"
    R"("chef2Level":0,"machine2Level":0,"hasFinished":false,"musicOn":true,"soundEffectsOn":true,)"
    R"("vibrationOn":true,"termsAccepted":false,"tutorial1Finished":false,"tutorial2Finished":false})";

class StateManagerTest : public flow_test::FlowFixture {};

TEST_F(StateManagerTest, NewGameRecordSerialisesToTheExactText) {
  const std::string text = flow::SerializeGameState(GameState());
  EXPECT_EQ(text, kNewGame);
  EXPECT_EQ(text.size(), 271u);
}

TEST_F(StateManagerTest, FirstStartLogsOnceAndWritesNothingUntilASetter) {
  StateManager& state = AddStateManager();
  EXPECT_EQ(log.Infos(), std::vector<std::string>{"No GameState found, generating new one."});
  EXPECT_TRUE(log.Errors().empty());
  EXPECT_EQ(state.GetCoins(), 0);
  EXPECT_EQ(state.GetChefLevel(), 1);
  EXPECT_EQ(state.GetMachineLevel(), 1);
  EXPECT_EQ(state.GetIncomeLevel(), 1);
  EXPECT_TRUE(state.GetMusicOn());
  EXPECT_TRUE(state.GetSoundEffectsOn());
  EXPECT_FALSE(state.GetTermsAccepted());
  EXPECT_FALSE(std::filesystem::exists(SavePath()));

  state.SetCoins(25);
  // Derived from the new-game text by swapping one value, so the comparison also proves that the
  // other fourteen keys are written with their defaults. The 9 is the length of "coins":0 with its
  // quotes.
  std::string expected = kNewGame;
  expected.replace(expected.find("\"coins\":0"), 9, "\"coins\":25");
  EXPECT_EQ(ReadSave(), expected);
}

// Each setter writes its own key, in its own place, before it returns.
TEST_F(StateManagerTest, EverySetterRewritesTheFileAtOnce) {
  StateManager& state = AddStateManager();
  struct Case {
    std::function<void()> set;
    // Holds the punctuation after the value too, so that "coins":-40, cannot match a longer number
    // such as -400. The opening brace on level and the closing one on tutorial2Finished pin the
    // first and last place in the file.
    const char* expectedFragment;
  };
  const Case cases[] = {
      {[&] { state.SetLevel(3); }, "{\"level\":3,"},
      {[&] { state.SetCoins(-40); }, "\"coins\":-40,"},
      {[&] { state.SetChefLevel(2); }, "\"chefLevel\":2,"},
      {[&] { state.SetMachineLevel(4); }, "\"machineLevel\":4,"},
      {[&] { state.SetIncomeLevel(5); }, "\"incomeLevel\":5,"},
      {[&] { state.SetPopularityLevel(6); }, "\"popularityLevel\":6,"},
      {[&] { state.SetChef2Level(7); }, "\"chef2Level\":7,"},
      {[&] { state.SetMachine2Level(8); }, "\"machine2Level\":8,"},
      {[&] { state.SetHasFinished(true); }, "\"hasFinished\":true,"},
      {[&] { state.SetMusicOn(false); }, "\"musicOn\":false,"},
      {[&] { state.SetSoundEffectsOn(false); }, "\"soundEffectsOn\":false,"},
      {[&] { state.SetTermsAccepted(true); }, "\"termsAccepted\":true,"},
      {[&] { state.SetTutorial1Finished(true); }, "\"tutorial1Finished\":true,"},
      {[&] { state.SetTutorial2Finished(true); }, "\"tutorial2Finished\":true}"},
  };
  for (const Case& c : cases) {
    c.set();
    EXPECT_NE(ReadSave().find(c.expectedFragment), std::string::npos) << c.expectedFragment;
  }
  EXPECT_EQ(state.GetLevel(), 3);
  EXPECT_EQ(state.GetCoins(), -40);
  EXPECT_TRUE(state.GetTutorial2Finished());
  // The same value again still writes.
  std::filesystem::remove(SavePath());
  state.SetCoins(-40);
  // The file was deleted just before, so finding the value here proves a fresh write although -40
  // was already in the record.
  EXPECT_NE(ReadSave().find("\"coins\":-40,"), std::string::npos);

  state.ResetAll();
  EXPECT_EQ(ReadSave(), kNewGame);
  EXPECT_EQ(state.State(), GameState());
}

TEST_F(StateManagerTest, ReadingIgnoresUnknownKeysAndKeepsDefaultsForMissingOnes) {
  WriteSave(R"({"tutorial1Finished":true,"coins":120,"favouriteColour":"blue"})");
  StateManager& state = AddStateManager();
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(state.GetCoins(), 120);
  EXPECT_TRUE(state.GetTutorial1Finished());
  EXPECT_EQ(state.GetChefLevel(), 1);

  // Level is already 0, so this changes nothing in the record and serves to force a save. The file
  // then shows what was kept: keys back in the usual order, favouriteColour gone, missing keys
  // filled with defaults.
  state.SetLevel(0);
  std::string expected = kNewGame;
  expected.replace(expected.find("\"coins\":0"), 9, "\"coins\":120");
  expected.replace(expected.find("\"tutorial1Finished\":false"), 25, "\"tutorial1Finished\":true");
  EXPECT_EQ(ReadSave(), expected);
}

TEST_F(StateManagerTest, ProgressSurvivesARestartOfTheGame) {
  {
    // The first run lives in its own world. Its manager must go with it, leaving Instance null, so
    // that the values read afterwards can have come from nowhere but the file.
    engine::World first;
    first.CreateObject("StateManager").AddComponent<StateManager>(folder.Path());
    StateManager::Instance()->SetHasFinished(true);
    StateManager::Instance()->SetCoins(-15);
  }
  EXPECT_EQ(StateManager::Instance(), nullptr);
  StateManager& state = AddStateManager();
  EXPECT_TRUE(state.GetHasFinished());
  EXPECT_EQ(state.GetCoins(), -15);
}

// A file that is there but cannot be taken: the game starts new, says so once, and the
// player's old file is kept aside rather than overwritten by the next save.
TEST_F(StateManagerTest, BrokenFileIsKeptAsideAndTheGameStartsNew) {
  struct Case {
    const char* name;
    std::string text;
    const char* problem;
  };
  // The first 120 of the 271 characters end right after "machine2Level":0, so the values are well
  // formed up to there and what makes it bad JSON is the missing end.
  const std::string truncated = std::string(kNewGame).substr(0, 120);
  const Case cases[] = {
      {"empty", "", "the file is empty"},
      {"truncated", truncated, "bad JSON"},
      {"not JSON", "coins=120", "bad JSON"},
      {"an array", "[1,2,3]", "it holds a JSON array, not an object"},
      {"a number", "42", "it holds a JSON number, not an object"},
      {"a string", "\"hello\"", "it holds a JSON string, not an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    // Starting from an empty folder matters: a gameStore.json.bad left by the case before would
    // push this one to another name, gameStore.json.bad.2.
    std::filesystem::remove_all(folder.Path());
    std::filesystem::create_directories(folder.Path());
    WriteSave(c.text);
    {
      engine::World local;
      auto& state = local.CreateObject("StateManager").AddComponent<StateManager>(folder.Path());
      ASSERT_EQ(log.Errors().size(), 1u);
      const std::string error = log.Errors()[0];
      EXPECT_NE(error.find(SavePath().string()), std::string::npos) << error;
      EXPECT_NE(error.find(c.problem), std::string::npos) << error;
      EXPECT_NE(error.find("gameStore.json.bad"), std::string::npos) << error;
      EXPECT_EQ(state.State(), GameState());
      EXPECT_FALSE(std::filesystem::exists(SavePath()));

      // The first save after the loss writes a new gameStore.json. The kept copy must still hold
      // the original bytes, and the count of one error shows that saving adds no second report.
      state.SetCoins(5);
      EXPECT_EQ(engine::ReadWholeFile(folder / "gameStore.json.bad").Value(), c.text);
      EXPECT_EQ(log.Errors().size(), 1u);
    }
  }
}

TEST_F(StateManagerTest, ASecondBrokenFileDoesNotReplaceTheFirstOneKept) {
  std::filesystem::create_directories(folder.Path());
  ASSERT_TRUE(engine::WriteFileAtomic(folder / "gameStore.json.bad", "first").Ok());
  WriteSave("second");
  // With .bad taken, the newly broken file goes to .bad.2, so the older copy, perhaps the one with
  // real progress in it, stays as it was.
  AddStateManager();
  EXPECT_EQ(engine::ReadWholeFile(folder / "gameStore.json.bad").Value(), "first");
  EXPECT_EQ(engine::ReadWholeFile(folder / "gameStore.json.bad.2").Value(), "second");
}

TEST_F(StateManagerTest, AFolderInThePlaceOfTheFileIsMovedAsideToo) {
  // A folder can neither be read as a save nor be replaced by renaming a file over it. Moved aside
  // whole, it frees the path, which SetCoins below needs in order to write.
  std::filesystem::create_directories(SavePath());
  StateManager& state = AddStateManager();
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(folder / "gameStore.json.bad"));
  state.SetCoins(3);
  EXPECT_NE(ReadSave().find("\"coins\":3,"), std::string::npos);
}

// A value of the wrong type or outside 32 bits keeps its default and names its key; the other
// keys still load. Values inside the range are taken as they are.
TEST_F(StateManagerTest, BadValuesKeepTheirDefaultAndNameTheKey) {
  struct Case {
    const char* json;
    const char* key;  // nullptr: the value is fine
  };
  // The first two rows are the ends of the signed 32-bit range and load. The next two lie one step
  // past them, and 18446744073709551616 is 2 to the power 64, past unsigned 64 bits as well. The
  // remaining rows show that nothing is converted: not "12" to 12, nor true to 1, nor 1 to true.
  const Case cases[] = {
      {R"({"coins":-2147483648})", nullptr},
      {R"({"coins":2147483647})", nullptr},
      {R"({"coins":2147483648})", "coins"},
      {R"({"coins":-2147483649})", "coins"},
      {R"({"coins":18446744073709551616})", "coins"},
      {R"({"coins":1.5})", "coins"},
      {R"({"coins":"12"})", "coins"},
      {R"({"coins":null})", "coins"},
      {R"({"chefLevel":true})", "chefLevel"},
      {R"({"musicOn":1})", "musicOn"},
      {R"({"hasFinished":"true"})", "hasFinished"},
      {R"({"tutorial2Finished":[]})", "tutorial2Finished"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    log.Clear();
    // Puts a good key just behind the opening brace: {"coins":1.5} becomes
    // {"level":2,"coins":1.5}. Level must then load as 2 in every case, which shows that one bad
    // value does not discard its neighbours.
    WriteSave(std::string(c.json).insert(1, "\"level\":2,"));
    engine::World local;
    auto& state = local.CreateObject("StateManager").AddComponent<StateManager>(folder.Path());
    EXPECT_EQ(state.GetLevel(), 2);
    if (c.key == nullptr) {
      EXPECT_TRUE(log.Errors().empty());
      continue;
    }
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(std::string("\"") + c.key + "\""), std::string::npos)
        << log.Errors()[0];
    GameState expected;
    expected.level = 2;
    EXPECT_EQ(state.State(), expected);
  }
}

TEST_F(StateManagerTest, AFailedWriteLogsOnceKeepsTheRecordAndRetriesAtTheNextSetter) {
  StateManager& state = AddStateManager();
  state.SetCoins(10);
  const std::string before = ReadSave();
  log.Clear();

  // Each step of the write in turn: whichever fails, the old file stays whole.
  const engine::WriteStep failing[] = {engine::WriteStep::CreateTemp, engine::WriteStep::WriteBytes,
                                       engine::WriteStep::SyncFile, engine::WriteStep::CloseFile,
                                       engine::WriteStep::Rename};
  for (engine::WriteStep step : failing) {
    // The hook is asked at the steps of a write: 0 lets the step go ahead, an errno value makes it
    // fail there. Coins is 11 each time round, which still attempts a write, since an unchanged
    // value is saved too.
    state.SetWriteFaultHook([step](engine::WriteStep at) { return at == step ? ENOSPC : 0; });
    state.SetCoins(11);
    // The text with coins 10 survives because the new bytes go to a temporary file, which takes
    // the save's place in the final rename. The folder scan below checks that this file is cleaned
    // up after a failure.
    EXPECT_EQ(ReadSave(), before);
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      EXPECT_FALSE(engine::IsTempNameFor(entry.path().filename().string(), StateManager::kFileName))
          << "a temporary file is left: " << entry.path();
    }
  }
  state.SetChefLevel(3);
  state.SetMachineLevel(2);
  // Seven saves have failed by now, five in the loop and two here, yet the log holds one error: a
  // run of failures is reported at its start. Memory keeps the new values meanwhile.
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_TRUE(state.IsWriteFailing());
  EXPECT_EQ(state.GetCoins(), 11);
  EXPECT_EQ(state.GetChefLevel(), 3);

  state.SetWriteFaultHook({});
  // One successful setter brings the file fully up to date, since a save writes the whole record:
  // coins, chef and machine from the failed attempts go out together with income.
  state.SetIncomeLevel(2);
  EXPECT_FALSE(state.IsWriteFailing());
  GameState expected;
  expected.coins = 11;
  expected.upgradeLevels[content::UpgradeKind::Chef] = 3;
  expected.upgradeLevels[content::UpgradeKind::Machine] = 2;
  expected.upgradeLevels[content::UpgradeKind::Income] = 2;
  EXPECT_EQ(ReadSave(), flow::SerializeGameState(expected));

  // A new run of failures is news again.
  state.SetWriteFaultHook([](engine::WriteStep) { return EROFS; });
  state.SetCoins(1);
  EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(StateManagerTest, ThePlayerSeesANoticeWhileSavingFailsAndNotOnceItWorksAgain) {
  StateManager& state = AddStateManager();
  AddUIManager();
  EXPECT_FALSE(Screen().IsSaveNoticeShown());
  state.SetWriteFaultHook([](engine::WriteStep) { return ENOSPC; });
  state.SetCoins(1);
  EXPECT_TRUE(Screen().IsSaveNoticeShown());
  state.SetWriteFaultHook({});
  state.SetCoins(2);
  EXPECT_FALSE(Screen().IsSaveNoticeShown());
}

TEST_F(StateManagerTest, ARecordThatCouldNotBeWrittenIsTriedAgainWhenTheGameEnds) {
  {
    bool full = true;  // before the world: the hook still reads it while the world closes
    engine::World local;
    auto& state = local.CreateObject("StateManager").AddComponent<StateManager>(folder.Path());
    // Captures full by reference, so that clearing it below changes the outcome of the last write,
    // made while the world closes. No setter runs after that, so the 42 found in the file must
    // come from that retry.
    state.SetWriteFaultHook([&full](engine::WriteStep) { return full ? ENOSPC : 0; });
    state.SetCoins(42);
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    full = false;  // space again, but no further change before the game closes
  }
  EXPECT_NE(ReadSave().find("\"coins\":42,"), std::string::npos);
}

// A real failure from the system, not a hook: the data folder is gone and a file sits in its
// place, so the temporary file cannot be made (this holds for root too, unlike permissions).
TEST_F(StateManagerTest, AFolderThatIsGoneKeepsPlayGoingAndRecovers) {
  StateManager& state = AddStateManager();
  log.Clear();
  std::filesystem::remove_all(folder.Path());
  ASSERT_TRUE(engine::WriteFileAtomic(folder.Path(), "not a folder").Ok());
  state.SetCoins(1);
  state.SetCoins(2);
  // Two failed saves in a row give one error, and the count is still one after the folder is back
  // and a save has worked.
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(state.GetCoins(), 2);

  std::filesystem::remove(folder.Path());
  std::filesystem::create_directories(folder.Path());
  state.SetCoins(3);
  EXPECT_NE(ReadSave().find("\"coins\":3,"), std::string::npos);
  EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
