// The truck's script actions: a marker index goes with BuyTruckPart2 and nothing else. A
// scripted purchase obeys the same rules as the player's button, run by the real headless game
// on the first shipped level and read back from its report.
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/UpgradeKind.h"
#include "engine/storage/Json.h"
#include "engine/storage/WholeFile.h"
#include "session/HeadlessGame.h"
#include "session/PlayerScript.h"
#include "support/TempFolder.h"

namespace {

using testing::HasSubstr;

// An action without a marker carries -1, because 0 is a valid marker index.
TEST(PlayerScript, TruckPurchasesAndTheirMarker) {
  const app::PlayerScript good = app::ParsePlayerScript(
      R"([{"t": 1, "do": "BuyTruckPart"}, {"t": 2, "do": "BuyTruckPart2", "marker": 0},
          {"t": 3, "do": "BuyTruckPart2", "marker": 4.0}, {"t": 4, "do": "UpgradeChef"}])",
      "s.json");
  ASSERT_TRUE(good.Ok()) << good.error;
  ASSERT_EQ(good.actions.size(), 4u);
  EXPECT_EQ(good.actions[0].action, "BuyTruckPart");
  EXPECT_EQ(good.actions[0].marker, -1);
  EXPECT_EQ(good.actions[1].action, "BuyTruckPart2");
  EXPECT_EQ(good.actions[1].marker, 0);
  EXPECT_EQ(good.actions[2].marker, 4) << "a whole number written with a point";
  EXPECT_EQ(good.actions[3].marker, -1);
}

// Each bad entry is placed after a good tap, so the error must say entry 1, counted from 0, and
// the good action must be dropped along with the bad one.
TEST(PlayerScript, ABadMarkerNamesTheFileAndTheEntry) {
  struct Case {
    std::string entry;
    // A part of the expected message, enough to tell which rule refused the entry.
    std::string says;
  };
  // The marker must be present, whole, not negative and within range: 1e12 is whole in value, yet
  // it is refused with the same words as a fraction. The last two groups cover a marker on an
  // action that takes none and an unknown action, whose error lists the known names.
  const std::vector<Case> cases = {
      {R"({"t": 1, "do": "BuyTruckPart2"})", "BuyTruckPart2 needs \"marker\""},
      {R"({"t": 1, "do": "BuyTruckPart2", "marker": -1})", "got -1"},
      {R"({"t": 1, "do": "BuyTruckPart2", "marker": 1.5})", "got 1.5"},
      {R"({"t": 1, "do": "BuyTruckPart2", "marker": "a"})", "got \"a\""},
      {R"({"t": 1, "do": "BuyTruckPart2", "marker": null})", "got null"},
      {R"({"t": 1, "do": "BuyTruckPart2", "marker": 1e12})", "must be a whole number"},
      {R"({"t": 1, "do": "tap", "marker": 0})", "\"marker\" goes only with BuyTruckPart2"},
      {R"({"t": 1, "do": "BuyTruckPart", "marker": 0})", "not \"BuyTruckPart\""},
      {R"({"t": 1, "do": "BuyTruck"})", "MergeMachines, BuyTruckPart, BuyTruckPart2), got"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const app::PlayerScript script =
        app::ParsePlayerScript(R"([{"t": 0, "do": "tap"}, )" + c.entry + "]", "s.json");
    EXPECT_THAT(script.error, HasSubstr("s.json: entry 1: "));
    EXPECT_THAT(script.error, HasSubstr(c.says));
    // The message has to stay on one line, whatever the entry contained.
    EXPECT_EQ(script.error.find('\n'), std::string::npos);
    EXPECT_TRUE(script.actions.empty()) << "a broken script plays nothing";
  }
}

// An action other than hold carries 0 seconds. A hold itself must last longer than 0 and at most a
// day, which is 86,400 seconds, so 1e9 is refused.
TEST(PlayerScript, AHoldLastsItsSecondsAndNothingElseTakesThem) {
  const app::PlayerScript good =
      app::ParsePlayerScript(R"([{"t": 1, "do": "hold", "seconds": 2.5}, {"t": 4, "do": "tap"}])",
                             "s.json");
  ASSERT_TRUE(good.Ok()) << good.error;
  ASSERT_EQ(good.actions.size(), 2u);
  EXPECT_EQ(good.actions[0].action, "hold");
  EXPECT_EQ(good.actions[0].seconds, 2.5);
  EXPECT_EQ(good.actions[1].seconds, 0.0);
  const std::vector<std::pair<std::string, std::string>> bad = {
      {R"({"t": 1, "do": "hold"})", "hold needs \"seconds\""},
      {R"({"t": 1, "do": "hold", "seconds": 0})", "got 0"},
      {R"({"t": 1, "do": "hold", "seconds": "long"})", "got \"long\""},
      {R"({"t": 1, "do": "hold", "seconds": 1e9})", "at most a day"},
      {R"({"t": 1, "do": "tap", "seconds": 1})", "\"seconds\" goes only with hold"},
  };
  for (const auto& [entry, says] : bad) {
    SCOPED_TRACE(entry);
    // Here the bad entry stands alone in the list, hence entry 0 in the message.
    const app::PlayerScript script = app::ParsePlayerScript("[" + entry + "]", "s.json");
    EXPECT_THAT(script.error, HasSubstr("s.json: entry 0: "));
    EXPECT_THAT(script.error, HasSubstr(says));
    EXPECT_TRUE(script.actions.empty());
  }
}

// The first level's tables: chef 0/40, machine 0/25/70, income 0/20/45/90, popularity
// 15/30/50, chef merge 80/250, machine merge 60/220; two counters and three machine anchors.
struct ScriptedCase {
  const char* name;
  content::UpgradeKind kind;
  // A piece of JSON without braces or a leading comma, since it is set between the level and the
  // closing brace of the saved file.
  std::string save;  // the saved progress the run starts from, beside level 0
  // Commands that prepare the kitchen. They are timed at 0.05 s, ahead of the scripted purchase at
  // 0.1 s.
  std::vector<app::DevCommandAt> commands;
  int times;  // how often the script tries the purchase, at one moment
  int32_t coinsAfter;
  // The level stored under the key of this kind of upgrade, so for a merge it is the merge's own
  // level and not that of the chef or machine.
  int32_t levelAfter;
  // How many of the tries go through; the others must be reported as refused.
  int made;
};

TEST(PlayerScript, ScriptedPurchasesObeyTheButtonsRules) {
  using content::UpgradeKind;
  // Where coins are the obstacle the save is one short of the price, such as 39 for a chef at 40;
  // elsewhere 1000 coins rule money out. Added chefs and machines fill the places but leave the
  // level at 1, so the refusal comes from the lack of room. Income at 4 has used up its four table
  // entries. The double popularity try pays once: 1000 - 15 = 985, one made and one refused.
  const std::vector<ScriptedCase> cases = {
      {"chef, too few coins", UpgradeKind::Chef, R"("coins":39)", {}, 1, 39, 1, 0},
      {"chef, every counter taken",
       UpgradeKind::Chef,
       R"("coins":1000)",
       {{"Add Chef", 0.05}},
       1,
       1000,
       1,
       0},
      {"chef, bought", UpgradeKind::Chef, R"("coins":1000)", {}, 1, 960, 2, 1},
      {"machine, too few coins", UpgradeKind::Machine, R"("coins":24)", {}, 1, 24, 1, 0},
      {"machine, every anchor taken",
       UpgradeKind::Machine,
       R"("coins":1000)",
       {{"Add Machine", 0.05}, {"Add Machine", 0.05}},
       1,
       1000,
       1,
       0},
      {"machine, bought", UpgradeKind::Machine, R"("coins":1000)", {}, 1, 975, 2, 1},
      {"income, too few coins", UpgradeKind::Income, R"("coins":19)", {}, 1, 19, 1, 0},
      {"income, at its last level",
       UpgradeKind::Income,
       R"("coins":1000,"incomeLevel":4)",
       {},
       1,
       1000,
       4,
       0},
      {"income, bought", UpgradeKind::Income, R"("coins":1000)", {}, 1, 980, 2, 1},
      {"popularity, too few coins", UpgradeKind::Popularity, R"("coins":14)", {}, 1, 14, 0, 0},
      {"popularity, no second boost while one runs",
       UpgradeKind::Popularity,
       R"("coins":1000)",
       {},
       2,
       985,
       1,
       1},
      {"chef merge, too few coins", UpgradeKind::Chef2, R"("coins":79)", {}, 1, 79, 0, 0},
      {"chef merge, no level-1 chef",
       UpgradeKind::Chef2,
       R"("coins":1000,"chef2Level":1)",
       {},
       1,
       1000,
       1,
       0},
      {"chef merge, bought", UpgradeKind::Chef2, R"("coins":1000)", {}, 1, 920, 1, 1},
      {"machine merge, too few coins", UpgradeKind::Machine2, R"("coins":59)", {}, 1, 59, 0, 0},
      {"machine merge, no level-1 machine",
       UpgradeKind::Machine2,
       R"("coins":1000,"machine2Level":1)",
       {},
       1,
       1000,
       1,
       0},
      {"machine merge, bought", UpgradeKind::Machine2, R"("coins":1000)", {}, 1, 940, 1, 1},
  };
  for (const ScriptedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so no save or report carries over to the next.
    testing_support::TempFolder folder;
    ASSERT_TRUE(
        engine::WriteFileAtomic(folder.Path() / "gameStore.json", R"({"level":0,)" + c.save + "}")
            .Ok());
    std::string script = "[";
    // Two tries become two entries with the same time, parted by a comma. The action's name comes
    // from the upgrade table, so the script uses the name that belongs to the kind.
    for (int i = 0; i < c.times; ++i) {
      script += std::string(i > 0 ? "," : "") + R"({"t": 0.1, "do": ")" +
                std::string(content::Info(c.kind).action) + R"("})";
    }
    ASSERT_TRUE(engine::WriteFileAtomic(folder.Path() / "script.json", script + "]").Ok());
    app::HeadlessGameOptions options;
    // Twelve frames reach 0.2 s, which is past both the preparing commands and the purchase. A
    // longer run would let customers' payments change the coin counts expected here.
    options.frames = 12;  // a fifth of a second: nobody has paid yet
    options.dataFolder = folder.Path();
    options.reportFile = folder.Path() / "report.json";
    options.scriptFile = folder.Path() / "script.json";
    options.devCommands = c.commands;
    // The run must end with 0 before its report is read, as the checks below rest on that file.
    ASSERT_EQ(app::RunHeadlessGame(options), 0);
    const auto text = engine::ReadWholeFile(options.reportFile);
    ASSERT_TRUE(text.Ok());
    const auto report = nlohmann::ordered_json::parse(text.Value());
    EXPECT_EQ(report["coins"], c.coinsAfter);
    EXPECT_EQ(report[std::string(content::Info(c.kind).levelKey)], c.levelAfter);
    EXPECT_EQ(report["purchasesMade"], c.made);
    // For the double popularity try this is 2 - 1 = 1, so a refused try has to be counted and not
    // just ignored.
    EXPECT_EQ(report["purchasesRefused"], c.times - c.made);
    // The saved file agrees with the report.
    const auto saved = engine::ReadWholeFile(options.dataFolder / "gameStore.json");
    ASSERT_TRUE(saved.Ok());
    EXPECT_EQ(nlohmann::ordered_json::parse(saved.Value())["coins"], c.coinsAfter);
  }
}

}  // namespace
