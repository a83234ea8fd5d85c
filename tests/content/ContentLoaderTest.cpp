// Loading content/: the shipped files load and describe what the levels need; a broken file
// stops the load with one line naming the file and the field.
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "content/ProductLoader.h"
#include "engine/storage/Json.h"
#include "engine/storage/WholeFile.h"
#include "support/TempFolder.h"

namespace {

using content::ContentResult;
using Json = nlohmann::ordered_json;

// Loads content folders through LoadGameContent and checks either the levels that come out or the
// error text. The first test reads the shipped folder, the second writes a minimal folder of its
// own to see the defaults, and BrokenContentTest works on a fresh copy of the shipped files that
// its tests damage through Edit and Replace. A problem that would leave the content unusable has
// to end the load with an error and no levels, while a level that loads but can never be completed
// only adds a warning.
TEST(ContentLoaderTest, ShippedContentHasTwoStallLevelsAndATruckLevelLaidOutForPortrait) {
  const ContentResult loaded = content::LoadGameContent(content::DefaultContentFolder());
  ASSERT_TRUE(loaded.Ok()) << loaded.error;
  // The levels are told apart by kind below, not by their place in the list, so reordering them
  // does not break the test.
  ASSERT_EQ(loaded.content.levels.size(), 3u);
  int stalls = 0;
  int trucks = 0;
  for (const auto& level : loaded.content.levels) {
    SCOPED_TRACE(level->name);
    const bool isTruck = level->kind == content::LevelKind::Truck;
    (isTruck ? trucks : stalls)++;
    // A stall has its anchors; a truck brings them with its segments.
    EXPECT_EQ(level->counterPositions.empty(), isTruck);
    EXPECT_EQ(level->machinePositions.empty(), isTruck);
    EXPECT_EQ(level->truck.has_value(), isTruck);
    if (isTruck) {
      EXPECT_FALSE(level->truck->segment.empty());
      EXPECT_FALSE(level->truck->front.empty());
      EXPECT_FALSE(level->truck->buyControl.look.empty());
      EXPECT_FALSE(level->truck->offers.empty()) << "a place to buy a segment at";
    }
    const auto& c = level->coordinator;
    // Counters face the street (negative z), machines stand behind every counter.
    for (const auto& counter : level->counterPositions) {
      // The z axis runs from the pedestrians' path through the counters to the machines, so a
      // counter lies between the pedestrians' spawn z and 0. A truck level has no counters of its
      // own and skips this loop.
      EXPECT_LT(counter.z, 0.0f);
      EXPECT_GT(counter.z, c.pedestrianSpawnPosition.z);
      for (const auto& machine : level->machinePositions) EXPECT_GT(machine.z, counter.z);
    }
    EXPECT_FALSE(c.upgrades[content::UpgradeKind::Chef].empty());
    EXPECT_FALSE(c.upgrades[content::UpgradeKind::Income].empty());
    EXPECT_FALSE(level->scenery.empty());
  }
  EXPECT_EQ(stalls, 2);
  EXPECT_EQ(trucks, 1);
  // Every level's chefs and machines can be built, and the machines make a known product.
  const content::GameContent& game = loaded.content;
  // Levels refer to templates by name, and a machine template refers to its product by name; this
  // follows both links to the end.
  for (const auto& level : game.levels) {
    EXPECT_NE(game.templates.FindChef(level->coordinator.chefPrefab), nullptr);
    const content::MachineDefinition* machine =
        game.templates.FindMachine(level->coordinator.machinePrefab);
    // The product lookup below reads through this pointer, so the test has to stop here if the
    // template is not found.
    ASSERT_NE(machine, nullptr);
    EXPECT_NE(content::FindProduct(game.products, machine->product), nullptr);
  }
}

TEST(ContentLoaderTest, OptionalFieldsTakeTheDirectorsDefaults) {
  testing_support::TempFolder folder;
  std::filesystem::create_directories(folder / "levels");
  // The level written below names a chef, machine, customer and counter template, and the load
  // fails on a name it can't find, so the shipped definitions are borrowed.
  for (const char* shared : {"products.json", "templates.json"}) {
    std::filesystem::copy_file(content::DefaultContentFolder() / shared, folder / shared);
  }
  // Only levelData is given, so the start-up settings checked at the end can come from nowhere but
  // the defaults.
  ASSERT_TRUE(
      engine::WriteFileAtomic(folder / "game.json", R"({"levelData":["levels/a.json"]})").Ok());
  // The level holds little more than what the loader insists on, including one tier each for
  // income and popularity. The machine stands at z 3, away from the default chefs' spawn area,
  // which is centred on z 0 with a radius of 1; a machine inside that area would be an error.
  ASSERT_TRUE(engine::WriteFileAtomic(folder / "levels/a.json",
                                      R"({"name":"A","kind":"stall","scenery":[],)"
                                      R"("counterPositions":[],"machinePositions":[[0,0,3]],)"
                                      R"("coordinator":{"chefPrefab":"chef",)"
                                      R"("machinePrefab":"machine","customerPrefab":"customer",)"
                                      R"("counterPrefab":"counter",)"
                                      R"("incomeUpgrades":[{"price":0,"value":1}],)"
                                      R"("popularityUpgrades":[{"price":5,"value":9}]}})")
                  .Ok());
  const ContentResult loaded = content::LoadGameContent(folder.Path());
  ASSERT_TRUE(loaded.Ok()) << loaded.error;
  // Leaving out optional fields is normal and must not be reported. The level has neither chef
  // upgrades nor counters, so there are no surplus tiers to warn about either.
  EXPECT_TRUE(loaded.content.warnings.empty());
  const auto& c = loaded.content.levels[0]->coordinator;
  EXPECT_EQ(c.pedestrianSpawnPosition, engine::Vec3(-15, 0, -9));
  EXPECT_EQ(c.pedestrianDestroyPosition, engine::Vec3(15, 0, -9));
  EXPECT_FLOAT_EQ(c.minPedestrianSpawnInterval, 0.5f);
  EXPECT_FLOAT_EQ(c.customerSpawnProbability, 1.0f);
  EXPECT_FLOAT_EQ(c.maxSpeed, 3.0f);
  EXPECT_FLOAT_EQ(c.minTapInterval, 2.0f);
  EXPECT_FLOAT_EQ(c.speedChange, 2.0f);
  EXPECT_FALSE(c.autoTap);
  EXPECT_EQ(c.chefSpawnPosition, engine::Vec3(0, 1, 0));
  EXPECT_FLOAT_EQ(c.chefSpawnRadius, 1.0f);
  EXPECT_FLOAT_EQ(loaded.content.startup.wrappedPriceStep, 0.25f);
  // The level has no camera entry at all, so the whole camera is the default one, not just single
  // fields of it.
  const content::LevelCamera& camera = loaded.content.levels[0]->camera;
  EXPECT_EQ(camera.position, engine::Vec3(0, 18, -18));
  EXPECT_EQ(camera.lookAt, engine::Vec3(0, 1, -2.5f));
  EXPECT_FLOAT_EQ(camera.fieldOfView, 40.0f);
  EXPECT_EQ(loaded.content.startup.rewardCoinCount, 100);
  EXPECT_EQ(loaded.content.startup.confettiSpawnOffset, engine::Vec3(0, 5, 0));
}

// A copy of the shipped content, broken one way per case.
class BrokenContentTest : public ::testing::Test {
 public:  // the case table below breaks the copy through these
  // GoogleTest calls this before each test, and the table test calls it again for each case. The
  // copy does not overwrite, so files left from an earlier copy would make it throw; the folder
  // has to be emptied first.
  void SetUp() override {
    std::filesystem::copy(content::DefaultContentFolder(), folder.Path(),
                          std::filesystem::copy_options::recursive);
  }
  // Parses the file, lets the caller change the tree and writes it back, so the result is always
  // well-formed JSON. A failed ASSERT in here ends only this helper, not the test that called it.
  void Edit(const std::string& relative, const std::function<void(Json&)>& change) {
    Json json = engine::ReadJsonFile(folder / relative).Value();
    change(json);
    ASSERT_TRUE(engine::WriteJsonFile(folder / relative, json).Ok());
  }
  // Writes the text as it stands, for files that are not valid JSON or whose whole content is
  // swapped, which Edit is not meant for.
  void Replace(const std::string& relative, const std::string& text) {
    ASSERT_TRUE(engine::WriteFileAtomic(folder / relative, text).Ok());
  }
  // GoogleTest makes a new fixture object for every test, so tests never share a damaged copy.
  testing_support::TempFolder folder;
};

TEST_F(BrokenContentTest, EachProblemNamesTheFileAndTheField) {
  struct Case {
    const char* name;
    // Receives the fixture itself, so that a case can edit, replace or delete files in the copy.
    std::function<void(BrokenContentTest&)> breakIt;
    const char* file;
    // Searched for as plain text within the error. It usually holds the quoted path of the field
    // and the start of the message, so rewording a message in the loader means changing it here
    // too.
    const char* field;
  };
  // The cases capture these two paths by reference, so they have to outlive the table.
  const std::string level = "levels/stall_market.json";
  const std::string truck = "levels/truck_street.json";
  // Each case makes one change to otherwise good content, so the error can only come from that
  // change. A problem with a file as a whole is reported under the name (file) in place of a
  // field. Paths join nested names with dots and count list entries from 0.
  const Case cases[] = {
      {"game.json missing", [](auto& t) { std::filesystem::remove(t.folder / "game.json"); },
       "game.json", "(file)\": the file is missing"},
      {"game.json not JSON", [](auto& t) { t.Replace("game.json", "{\"levelData\": [,]}"); },
       "game.json", "(file)\": not valid JSON"},
      {"game.json an array", [](auto& t) { t.Replace("game.json", "[]"); }, "game.json",
       "(file)\": expected a JSON object"},
      {"no levelData", [](auto& t) { t.Edit("game.json", [](Json& j) { j.erase("levelData"); }); },
       "game.json", "\"levelData\": is missing"},
      {"empty levelData",
       [](auto& t) { t.Edit("game.json", [](Json& j) { j["levelData"] = Json::array(); }); },
       "game.json", "\"levelData\": names no level"},
      {"levelData not strings",
       [](auto& t) { t.Edit("game.json", [](Json& j) { j["levelData"][1] = 3; }); }, "game.json",
       "\"levelData[1]\": expected a string"},
      {"level outside the folder",
       [](auto& t) { t.Edit("game.json", [](Json& j) { j["levelData"][0] = "../x.json"; }); },
       "game.json", "\"levelData[0]\""},
      {"bad start-up setting",
       [](auto& t) {
         t.Edit("game.json", [](Json& j) { j["levelManager"]["rewardCoinCount"] = "lots"; });
       },
       "game.json", "\"levelManager.rewardCoinCount\": expected a whole number"},
      {"level file missing", [&](auto& t) { std::filesystem::remove(t.folder / level); },
       "stall_market.json", "(file)\": the file is missing"},
      {"level not JSON", [&](auto& t) { t.Replace(level, "{\"name\": \"x\""); },
       "stall_market.json", "(file)\": not valid JSON"},
      {"no counterPositions",
       [&](auto& t) { t.Edit(level, [](Json& j) { j.erase("counterPositions"); }); },
       "stall_market.json", "\"counterPositions\": is missing"},
      {"short anchor",
       [&](auto& t) {
         // Two numbers where three are needed: the entry is refused, not filled up with a zero,
         // and the error points at the third anchor by its index 2.
         t.Edit(level, [](Json& j) { j["machinePositions"][2] = Json::array({1, 2}); });
       },
       "stall_market.json", "\"machinePositions[2]\": expected [x, y, z]"},
      {"unknown kind", [&](auto& t) { t.Edit(level, [](Json& j) { j["kind"] = "boat"; }); },
       "stall_market.json", "\"kind\": expected \"stall\" or \"truck\""},
      {"unknown colour",
       [&](auto& t) { t.Edit(level, [](Json& j) { j["scenery"][3]["color"] = "plaid"; }); },
       "stall_market.json", "\"scenery[3].color\": the palette has no colour called \"plaid\""},
      {"unknown mesh",
       [&](auto& t) { t.Edit(level, [](Json& j) { j["scenery"][0]["mesh"] = "Torus"; }); },
       "stall_market.json", "\"scenery[0].mesh\""},
      {"negative price",
       [&](auto& t) {
         // Zero is still a valid price, as the income tier in the defaults test shows; -1 is the
         // first whole number below the limit.
         t.Edit(level, [](Json& j) { j["coordinator"]["chefUpgrades"][1]["price"] = -1; });
       },
       "stall_market.json", "\"coordinator.chefUpgrades[1].price\": must be 0 or more"},
      {"huge income factor",
       [&](auto& t) {
         // 1e38 is a proper number and even fits a float, whose largest value is about 3.4e38, so
         // only the range check can turn it away. Multiplied by as little as 4 it would overflow
         // to infinity.
         t.Edit(level, [](Json& j) { j["coordinator"]["incomeUpgrades"][0]["value"] = 1e38; });
       },
       "stall_market.json", "\"coordinator.incomeUpgrades[0].value\": must be from 0 to 1000000"},
      {"nested past the limit",
       [&](auto& t) {
         // The brackets balance, so this is valid JSON and the error has to come from the depth
         // limit. Reading 100,000 levels by recursion could use up the stack.
         t.Replace(level, "{\"name\": " + std::string(100'000, '[') + std::string(100'000, ']') + "}");
       },
       "stall_market.json", "nested deeper than"},
      {"tier without price",
       [&](auto& t) {
         // A tier has no default price, unlike the coordinator's tuning values, so leaving it out
         // is an error and not a free upgrade.
         t.Edit(level, [](Json& j) { j["coordinator"]["incomeUpgrades"][2].erase("price"); });
       },
       "stall_market.json", "\"coordinator.incomeUpgrades[2].price\": is missing"},
      {"tuning of the wrong type",
       [&](auto& t) { t.Edit(level, [](Json& j) { j["coordinator"]["maxSpeed"] = true; }); },
       "stall_market.json", "\"coordinator.maxSpeed\": expected a number"},
      {"chefs' spawn area over a machine",
       [&](auto& t) {
         // Moves the centre of the spawn area and leaves its radius alone. The error names the
         // machine that is in the way, here the third.
         t.Edit(level, [](Json& j) {
           j["coordinator"]["chefSpawnPosition"] = Json::array({1.35, 1, 0.2});
         });
       },
       "stall_market.json",
       "overlaps machinePositions[2]: chefs would appear inside a machine"},
      {"truck's chefs' spawn area over its first machine slot",
       [](auto& t) {
         // Here the radius grows and the centre stays. A truck level lists no machine positions
         // itself, so the check has to cover the slots that come with the truck.
         t.Edit("levels/truck_street.json",
                [](Json& j) { j["coordinator"]["chefSpawnRadius"] = 2.5; });
       },
       "truck_street.json", "\"coordinator.chefSpawnPosition\": the chefs' spawn area"},
      {"wrapped price step out of range",
       [](auto& t) {
         // The setting may be left out, in which case it is 0.25, but a value that is given has to
         // lie within the range.
         t.Edit("game.json", [](Json& j) { j["gameManager"]["wrappedPriceStep"] = -1; });
       },
       "game.json", "\"gameManager.wrappedPriceStep\": must be between 0 and 10"},
      {"probability out of range",
       [&](auto& t) {
         // Both ends of the range are allowed, and 1 is also the default, so 1.5 is refused and
         // not cut down to 1.
         t.Edit(level, [](Json& j) { j["coordinator"]["customerSpawnProbability"] = 1.5; });
       },
       "stall_market.json", "\"coordinator.customerSpawnProbability\": must lie in [0, 1]"},
      {"camera not an object",
       [&](auto& t) { t.Edit(level, [](Json& j) {
                        // The camera is optional, yet an entry of the wrong type is an error and
                        // does not fall back to the default camera.
                        j["camera"] = Json::array({0, 1, 2});
                      }); },
       "stall_market.json", "\"camera\": expected an object"},
      {"camera position short",
       [&](auto& t) {
         t.Edit(level, [](Json& j) { j["camera"]["position"] = Json::array({0, 1}); });
       },
       "stall_market.json", "\"camera.position\": expected [x, y, z]"},
      {"camera field of view flat",
       [&](auto& t) { t.Edit(level, [](Json& j) { j["camera"]["fieldOfView"] = 0; }); },
       "stall_market.json", "\"camera.fieldOfView\": must lie between 0 and 180"},
      {"camera field of view wrapped",
       [&](auto& t) { t.Edit(level, [](Json& j) { j["camera"]["fieldOfView"] = 180; }); },
       "stall_market.json", "\"camera.fieldOfView\": must lie between 0 and 180"},
      {"camera on its own target",
       [&](auto& t) {
         // With both points equal there is no direction to look in. Copying the position keeps the
         // case valid when the shipped camera is moved.
         t.Edit(level, [](Json& j) { j["camera"]["lookAt"] = j["camera"]["position"]; });
       },
       "stall_market.json", "\"camera.lookAt\": must lie away from camera.position"},
      {"products.json missing",
       [](auto& t) { std::filesystem::remove(t.folder / "products.json"); }, "products.json",
       "products.json: "},
      {"templates.json broken",
       [](auto& t) { t.Edit("templates.json", [](Json& j) { j["chefs"][0]["moveSpeed"] = -1; }); },
       "templates.json", "\"chefs[0].moveSpeed\": must be above 0"},
      {"machine makes an unknown product",
       [](auto& t) {
         // The error names templates.json and not products.json, because the name that leads
         // nowhere is written there.
         t.Edit("templates.json", [](Json& j) { j["machines"][0]["product"] = "Pizza"; });
       },
       "templates.json", "\"machines[0].product\": no product in products.json is called"},
      {"unknown chef template",
       [&](auto& t) { t.Edit(level, [](Json& j) { j["coordinator"]["chefPrefab"] = "cook"; }); },
       "stall_market.json",
       "\"coordinator.chefPrefab\": no chef template in templates.json is called \"cook\""},
      {"no machine template named",
       [&](auto& t) { t.Edit(level, [](Json& j) { j["coordinator"].erase("machinePrefab"); }); },
       "stall_market.json", "\"coordinator.machinePrefab\": must name a machine template"},
      {"unknown customer template",
       [&](auto& t) {
         // The template files are untouched, so the error has to name the level file, where the
         // wrong reference stands.
         t.Edit(level, [](Json& j) { j["coordinator"]["customerPrefab"] = "guest"; });
       },
       "stall_market.json",
       "\"coordinator.customerPrefab\": no customer template in templates.json is called "
       "\"guest\""},
      {"camera fit with one side",
       [&](auto& t) { t.Edit(level, [](Json& j) { j["camera"].erase("fitHeight"); }); },
       "stall_market.json", "\"camera.fitWidth\": fitWidth and fitHeight must both be above 0"},
      {"no income tier",
       [&](auto& t) {
         // The list is present but empty, which is as bad as having no list.
         t.Edit(level, [](Json& j) { j["coordinator"]["incomeUpgrades"] = Json::array(); });
       },
       "stall_market.json", "\"coordinator.incomeUpgrades\": needs at least one tier"},
      {"no popularity tier",
       [&](auto& t) {
         // The key is removed this time, and the message is the same as for an empty list, not the
         // "is missing" that other required fields get.
         t.Edit(level, [](Json& j) { j["coordinator"].erase("popularityUpgrades"); });
       },
       "stall_market.json", "\"coordinator.popularityUpgrades\": needs at least one tier"},
      {"truck level without its truck",
       [&](auto& t) { t.Edit(truck, [](Json& j) { j.erase("truck"); }); }, "truck_street.json",
       "\"truck\": is missing"},
      {"a truck on a stall",
       [&](auto& t) { t.Edit(level, [](Json& j) { j["truck"] = Json::object(); }); },
       "stall_market.json", "\"truck\": only a level of kind \"truck\" has a truck"},
      {"truck segment without pieces",
       [&](auto& t) { t.Edit(truck, [](Json& j) { j["truck"]["segment"] = Json::array(); }); },
       "truck_street.json", "\"truck.segment\": needs at least one piece"},
      {"truck segment width zero",
       [&](auto& t) { t.Edit(truck, [](Json& j) { j["truck"]["truckPartWidth"] = 0; }); },
       "truck_street.json", "\"truck.truckPartWidth\": must be above 0"},
      {"truck with no room for a segment",
       [&](auto& t) { t.Edit(truck, [](Json& j) { j["truck"]["maxSegments"] = 0; }); },
       "truck_street.json", "\"truck.maxSegments\": must lie in [1, 64]"},
      {"buy control that cannot be tapped",
       [&](auto& t) { t.Edit(truck, [](Json& j) { j["truck"]["buyControl"]["tapSize"][1] = 0; }); },
       "truck_street.json", "\"truck.buyControl.tapSize\": every side must be above 0"},
      {"offer without its segment",
       [&](auto& t) { t.Edit(truck, [](Json& j) { j["truck"]["offers"][0].erase("newPart"); }); },
       "truck_street.json", "\"truck.offers[0].newPart\": is missing"},
      {"offer piece with an unknown colour",
       [&](auto& t) {
         // Pieces inside an offer go through the same palette check as the scenery, and the path
         // leads through both lists to the piece.
         t.Edit(truck, [](Json& j) { j["truck"]["offers"][0]["look"][0]["color"] = "plaid"; });
       },
       "truck_street.json", "\"truck.offers[0].look[0].color\": the palette has no colour"},
      {"counters left out of templates.json",
       [](auto& t) { t.Edit("templates.json", [](Json& j) { j.erase("counters"); }); },
       "stall_corner.json", "\"coordinator.counterPrefab\": no counter template in templates.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case from an undamaged copy, so one case's change can't cause the next one's
    // error. The first round also needs it, because GoogleTest has already run SetUp once. This
    // deletes the folder itself too, and the copy in SetUp creates it again.
    std::filesystem::remove_all(folder.Path());
    SetUp();
    // The lambda gets the running fixture, so it changes the very folder that is loaded next.
    c.breakIt(*this);
    const ContentResult loaded = content::LoadGameContent(folder.Path());
    // A case that loads without an error ends the whole table here, so the cases after it are not
    // run.
    ASSERT_FALSE(loaded.Ok());
    // The error has to stay on one line even where it passes on what the JSON parser or the file
    // system reported.
    EXPECT_EQ(loaded.error.find('\n'), std::string::npos) << loaded.error;
    EXPECT_NE(loaded.error.find(c.file), std::string::npos) << loaded.error;
    EXPECT_NE(loaded.error.find(c.field), std::string::npos) << loaded.error;
    // One bad file spoils the whole load: the levels that were fine are not handed out either.
    EXPECT_TRUE(loaded.content.levels.empty());
  }
}

TEST_F(BrokenContentTest, AStallThatCanNeverBeFinishedLoadsWithAWarningNamingIt) {
  // The stall has two counters and two chef tiers, so a third tier can never be used. The nested
  // braces build a JSON object with the keys price and value.
  Edit("levels/stall_corner.json", [](Json& j) {
    j["coordinator"]["chefUpgrades"].push_back({{"price", 500}, {"value", 3}});
  });
  const ContentResult loaded = content::LoadGameContent(folder.Path());
  // The extra tier is valid on its own, with a price and a value in range, so the load has to
  // succeed and the problem may only show up as a warning.
  ASSERT_TRUE(loaded.Ok()) << loaded.error;
  // Exactly one warning, so the other levels in the copy add none. It also makes sure there is an
  // entry to read below.
  ASSERT_EQ(loaded.content.warnings.size(), 1u);
  // The warning uses the level's display name, not its file name as the errors do.
  EXPECT_NE(loaded.content.warnings[0].find("Corner Stall"), std::string::npos);
  EXPECT_NE(loaded.content.warnings[0].find("chefUpgrades has 3 tiers but only 2 counter"),
            std::string::npos)
      << loaded.content.warnings[0];
  // Loads the shipped folder and not the edited copy, to show that the warning above came from the
  // added tier.
  EXPECT_TRUE(content::LoadGameContent(content::DefaultContentFolder()).content.warnings.empty())
      << "the shipped levels can all be finished";
}

}  // namespace
