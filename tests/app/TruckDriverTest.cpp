// The headless player and the developer tools on a truck level: a hand-built level with its
// director and a truck with one segment marker, so nothing waits for the level list.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "session/DevCommands.h"
#include "session/DevPanel.h"
#include "session/HeadlessDriver.h"
#include "truck/TruckFixture.h"

namespace {

using engine::Vec3;

// Plays scripted purchases and developer commands against a hand-built truck level and checks
// segments, coins, chefs and logged errors afterwards. Most tests build the level through the
// fixture, pass a script to Drive, which puts a HeadlessDriver into the same world, and step the
// world with RunTo. The driver counts purchases made and refused, while mistakes in a script or
// command show up in the captured log. Times are game-clock seconds, so a later RunTo continues
// where the earlier one stopped. The last test has no driver and clicks a developer panel button
// instead.
class TruckDriverTest : public testing_support::TruckFixture {
 protected:
  app::HeadlessDriver& Drive(std::vector<app::ScriptAction> script,
                             std::vector<app::DevCommandAt> commands = {}) {
    // The component takes the commands before the script, the reverse of this helper's order,
    // which lets a test without commands leave them out.
    return world.CreateObject("Driver").AddComponent<app::HeadlessDriver>(0.0, std::move(commands),
                                                                          std::move(script));
  }
  // Runs until the game clock has passed `seconds`.
  void RunTo(double seconds) {
    while (world.GetTime().Clock() <= seconds) world.Step(step);
  }
};

TEST_F(TruckDriverTest, BuyTruckPartIsRefusedWhileTheLastSegmentPops) {
  truck::Truck& t = BuildTruck();
  // The first purchase at 1.0 pops until 1.5, so 1.2 falls inside that window and 2.0 after it.
  const app::HeadlessDriver& driver = Drive({{1.0, "BuyTruckPart"},
                                             {1.2, "BuyTruckPart"},  // inside the 0.5 s pop
                                             {2.0, "BuyTruckPart"}});
  // RunTo still steps while the clock equals the mark and stops at the first step beyond it, so an
  // action due at exactly 1.0 has had its frame.
  RunTo(1.0);
  EXPECT_EQ(t.TruckParts().size(), 2u);
  EXPECT_EQ(director->Counters().size(), 2u);
  EXPECT_EQ(director->Machines().size(), 2u);
  EXPECT_EQ(driver.PurchasesMade(), 1);
  RunTo(1.2);
  EXPECT_EQ(t.TruckParts().size(), 2u);
  EXPECT_EQ(driver.PurchasesRefused(), 1);
  RunTo(2.0);
  EXPECT_EQ(t.TruckParts().size(), 3u);
  // Two made and one refused account for all three script entries: the refused purchase was
  // dropped, not retried when the pop ended at 1.5.
  EXPECT_EQ(driver.PurchasesMade(), 2);
  EXPECT_EQ(driver.PurchasesRefused(), 1);
  EXPECT_TRUE(log.Errors().empty()) << "a refusal the player could meet is not an error";
}

TEST_F(TruckDriverTest, AMarkerIsBoughtOnceAndAnIndexPastTheEndIsAnError) {
  truck::Truck& t = BuildTruck();
  const app::HeadlessDriver& driver =
      Drive({{1.0, "BuyTruckPart2", 0}, {1.0, "BuyTruckPart2", 0}, {1.5, "BuyTruckPart2", 3}});
  RunTo(1.5);
  // An ASSERT, because the next line indexes the second segment.
  ASSERT_EQ(t.TruckParts().size(), 2u);
  EXPECT_EQ(t.TruckParts()[1]->GetTransform().Position(), Vec3(-2, 0, 0));
  EXPECT_EQ(director->Counters().size(), 2u);
  EXPECT_EQ(driver.PurchasesMade(), 1);
  // The repeat on marker 0 and the index 3 both count as refusals, but only the bad index logs an
  // error, hence two here and one below.
  EXPECT_EQ(driver.PurchasesRefused(), 2);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(log.Errors()[0], "Script: BuyTruckPart2: no marker 3, this level's truck has 1 marker");
}

TEST_F(TruckDriverTest, WithoutATruckPurchasesAreRefusedAndTruckCommandsDoNothing) {
  // Room for a second chef, so a command that fell through to the director would show.
  level->counterPositions = {Vec3(-2, 0, -4), Vec3(2, 0, -4)};
  level->machinePositions = {Vec3(0, 1, 1.6f)};
  Build();
  const app::HeadlessDriver& driver =
      Drive({{0.5, "BuyTruckPart"}, {0.5, "BuyTruckPart2", 0}}, {{"Truck: Add Chef", 0.5}});
  RunTo(0.5);
  EXPECT_EQ(driver.PurchasesRefused(), 2);
  EXPECT_EQ(driver.PurchasesMade(), 0);
  EXPECT_EQ(director->Chefs().size(), 1u);
  // Comparing the whole vector also fixes the order, script entries before the developer command,
  // and rules out further errors.
  EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                              "Script: BuyTruckPart: this level has no truck",
                              "Script: BuyTruckPart2: this level has no truck",
                              "Developer command \"Truck: Add Chef\": this level has no truck"}));
}

TEST_F(TruckDriverTest, APurchaseDueBetweenLevelsWaitsForTheNextLevel) {
  // The driver starts before there is a level, so its entry falls due at 0.1 with nothing to buy
  // from.
  const app::HeadlessDriver& driver = Drive({{0.1, "BuyTruckPart"}});
  RunTo(0.5);
  // The sum is zero only if the entry was neither made nor refused. A level without a truck
  // refuses instead, as the test above shows.
  EXPECT_EQ(driver.PurchasesMade() + driver.PurchasesRefused(), 0);
  truck::Truck& t = BuildTruck();
  RunFrames(2);
  EXPECT_EQ(driver.PurchasesMade(), 1);
  EXPECT_EQ(t.TruckParts().size(), 2u);
}

TEST_F(TruckDriverTest, TruckCommandsRunOnTheTruckAtTheirTime) {
  truck::Truck& t = BuildTruck();
  // Set before the first step, because the start grant reads it only once the world runs.
  t.startCoinCount = 777;
  Drive({{0.5, "BuyTruckPart"}}, {{"Truck: Add Chef", 1.0}, {"Truck: Update Money", 1.0}});
  RunTo(0.9);
  EXPECT_EQ(progress().coins, 1000 + 777 - 300) << "the start coins, then the segment";
  // Counted at 0.9, after the purchase at 0.5 and before the commands at 1.0, so the difference
  // below is the command's alone.
  const size_t chefs = director->Chefs().size();
  RunTo(1.0);
  ASSERT_EQ(director->Chefs().size(), chefs + 1);
  // On the second segment's centre line, not where the director puts its own.
  const Vec3 at = director->Chefs().back()->GetTransform().Position();
  EXPECT_NEAR(at.x, 2.0f, 0.1f);
  EXPECT_NEAR(at.z, 0.0f, 0.1f);
  // Update Money sets the coins to the start count. Added to the 1477 from before, it would give
  // 2254.
  EXPECT_EQ(progress().coins, 777);
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Developer command \"Truck: Add Chef\" at 1.0"));
  EXPECT_TRUE(log.Errors().empty());
}

// The panel's objects by name, in creation order.
std::vector<const engine::GameObject*> PanelRows(const engine::World& world) {
  std::vector<const engine::GameObject*> rows;
  world.ForEachObject([&rows](const engine::GameObject& object) {
    // The trailing space belongs to the filter: only names with the full "Dev " prefix count as
    // rows.
    if (object.Name().starts_with("Dev ")) rows.push_back(&object);
  });
  return rows;
}

TEST_F(TruckDriverTest, ThePanelsTruckGroupSitsBelowTheDirectorsButtonsAndRunsOnTheTruck) {
  BuildTruck();
  app::BuildDevPanel(world);
  RunFrames(1);
  const auto rows = PanelRows(world);
  std::vector<std::string> names;
  for (const engine::GameObject* row : rows) names.push_back(row->Name());
  const std::vector<std::string> expected = {"Dev Add Chef",
                                             "Dev Add Pedestrian",
                                             "Dev Add Customer",
                                             "Dev Add Counter",
                                             "Dev Add Machine",
                                             "Dev Heading Truck",
                                             "Dev Truck: Update Money",
                                             "Dev Truck: Add Chef",
                                             "Dev Truck: Add Customer",
                                             "Dev Reward Screen",
                                             "Dev Failed Screen"};
  // The fixed indices below rest on this order: 4 is the director's last button, 5 the heading, 6
  // to 8 the truck's commands.
  ASSERT_EQ(names, expected);
  // Each row of the group lower than the one before, the heading below the director's last.
  float lastTop = rows[4]->GetComponent<engine::RectLayout>()->anchoredPosition.y;
  for (size_t i = 5; i <= 8; ++i) {
    const engine::GameObject& row = *rows[i];
    const auto& label = *row.GetComponentInChildren<engine::Text>();
    EXPECT_EQ(label.text, i == 5 ? "Truck" : std::string(app::kTruckCommandLabels[i - 6]));
    // One comparison checks both ways: row 5 must have no button, and rows 6 to 8 must have one.
    EXPECT_EQ(row.GetComponent<engine::Button>() == nullptr, i == 5) << "the heading is no button";
    const float top = row.GetComponent<engine::RectLayout>()->anchoredPosition.y;
    // The y coordinate falls going down the panel, so a lower row has the smaller value.
    EXPECT_LT(top, lastTop);
    lastTop = top;
  }

  const size_t customers = director->Customers().size();
  ASSERT_TRUE(rows[8]->GetComponent<engine::Button>()->Click());
  // The size of the jump shows which command ran, as the director has an Add Customer button of
  // its own in row 2.
  EXPECT_EQ(director->Customers().size(), customers + 20) << "the truck's Add Customer";
  EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
