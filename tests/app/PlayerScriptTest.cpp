// The truck's script actions: a marker index goes with BuyTruckPart2 and nothing else.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/curbside/PlayerScript.h"

namespace {

using testing::HasSubstr;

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

TEST(PlayerScript, ABadMarkerNamesTheFileAndTheEntry) {
  struct Case {
    std::string entry;
    std::string says;
  };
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
    EXPECT_EQ(script.error.find('\n'), std::string::npos);
    EXPECT_TRUE(script.actions.empty()) << "a broken script plays nothing";
  }
}

}  // namespace
