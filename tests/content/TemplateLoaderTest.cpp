// Loading content/templates.json: the shipped chef and machine load and fit each other and
// their anchors; a broken file stops the load with one line naming the file and the field.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "content/ProductLoader.h"
#include "content/TemplateLoader.h"
#include "engine/core/Math.h"
#include "content/Palette.h"

namespace {

using content::ParseTemplates;
using content::TemplatesResult;

// How far a piece reaches from its centre along `axis`: its turned box's half extent.
float HalfExtent(const content::SceneryPiece& piece, int axis) {
  // glm matrices are indexed by column first, so turn[j] is the piece's own axis j after turning
  // and turn[j][axis] is how much of it points along the asked axis.
  const glm::mat3 turn = glm::mat3_cast(engine::QuatFromEuler(piece.rotation));
  float half = 0.0f;
  // Each of the box's three half sizes adds its share along the axis, whatever its sign. A piece
  // of scale (2, 1, 1) turned 90 degrees about z reaches 1 along y, from its x size: 1 * 0.5 * 2,
  // with nothing from the other two.
  for (int j = 0; j < 3; ++j) half += std::fabs(turn[j][axis]) * 0.5f * piece.scale[j];
  return half;
}

// The farthest a list of pieces reaches along +axis (sign 1) or -axis (sign -1).
float Reach(const std::vector<content::SceneryPiece>& pieces, int axis, float sign) {
  // Starting from 0 means the result is never negative: an empty list, or pieces lying wholly on
  // the other side of the origin, give 0.
  float reach = 0.0f;
  for (const content::SceneryPiece& piece : pieces) {
    // The sign flips only the centre, as the half extent is the same both ways. With sign -1, a
    // piece centred at z -0.5 with half extent 0.3 gives 0.8; its edge is at z -0.8, so callers
    // negate the result to get a coordinate.
    reach = std::max(reach, sign * piece.position[axis] + HalfExtent(piece, axis));
  }
  return reach;
}

// Indices into glm vectors, for the axis argument of HalfExtent and Reach.
constexpr int kY = 1;
constexpr int kZ = 2;

TEST(TemplateLoaderTest, TheShippedChefAndMachineFitTheirBarsSpotsAndSmoke) {
  const content::ContentResult loaded = content::LoadGameContent(content::DefaultContentFolder());
  ASSERT_TRUE(loaded.Ok()) << loaded.error;
  const content::ChefDefinition* chef = loaded.content.templates.FindChef("chef");
  const content::MachineDefinition* machine = loaded.content.templates.FindMachine("machine");
  ASSERT_NE(chef, nullptr);
  ASSERT_NE(machine, nullptr);
  // The machine refers to its product by name only, so the name is looked up in the products of
  // the same load; a name without a product would stop the test here.
  const content::ProductDefinition* product =
      content::FindProduct(loaded.content.products, machine->product);
  ASSERT_NE(product, nullptr);
  EXPECT_EQ(product->name, "Burger");
  // Level 2 is the faster one.
  EXPECT_GT(chef->moveSpeedLevel2, chef->moveSpeed);
  EXPECT_LT(chef->takeOrderDurationLevel2, chef->takeOrderDuration);
  EXPECT_LT(machine->waitingTimeLevel2, machine->waitingTime);

  // The progress bar floats clear of either hat; the head chef's hat is the taller one.
  const float hat1 = Reach(chef->modelLevel1.pieces, kY, 1.0f);
  const float hat2 = Reach(chef->modelLevel2.pieces, kY, 1.0f);
  for (float hat : {hat1, hat2}) {
    EXPECT_GT(hat, 1.7f);
    // The bar is centred on its offset, so its lower edge is 0.07 below. With an offset of 2.2,
    // for example, a hat would have to end under 2.13.
    EXPECT_LT(hat, chef->progressBarOffset.y - 0.07f);  // half the bar's height
  }
  EXPECT_GT(hat2, hat1 + 0.1f);

  // A chef of either look at the working spot, product in hand, stays clear of either
  // machine; the line runs from there toward the street.
  const float productReach = chef->productHolder.z + Reach(product->model, kZ, 1.0f);
  ASSERT_GE(machine->waitingPositions.size(), 1u);
  for (const content::LookDefinition* chefLook : {&chef->modelLevel1, &chef->modelLevel2}) {
    // The chef faces the machine along +z, and either the body or the product held out in front
    // may be what reaches farthest.
    const float chefReach = std::max(Reach(chefLook->pieces, kZ, 1.0f), productReach);
    for (const content::LookDefinition* look : {&machine->modelLevel1, &machine->modelLevel2}) {
      // The right side is the z of the machine's front face. For example, with the spot at -1.2
      // and a reach of 0.5 the chef ends at -0.7, which clears a face at -0.6. All four pairs of
      // looks are tried, because chef and machine have separate level 1 and level 2 looks.
      EXPECT_LT(machine->waitingPositions[0].z + chefReach, -Reach(look->pieces, kZ, -1.0f));
    }
  }
  // The street lies toward -z, so each spot must have a smaller z than the one before; index 0 is
  // the working spot at the head of the line.
  for (size_t i = 1; i < machine->waitingPositions.size(); ++i) {
    EXPECT_LT(machine->waitingPositions[i].z, machine->waitingPositions[i - 1].z);
  }

  // Smoke leaves from the top of each look, in the smoke colours.
  EXPECT_NEAR(machine->smokeLevel1.position.y, Reach(machine->modelLevel1.pieces, kY, 1.0f), 0.1f);
  EXPECT_NEAR(machine->smokeLevel2.position.y, Reach(machine->modelLevel2.pieces, kY, 1.0f), 0.1f);
  EXPECT_EQ(machine->smokeLevel1.startColor, content::palette::kSmoke);
  EXPECT_EQ(machine->smokeLevel2.endColor, content::palette::kSmokeFaded);
}

TEST(TemplateLoaderTest, TheShippedCustomerAndCounterFitTheStall) {
  const content::ContentResult loaded = content::LoadGameContent(content::DefaultContentFolder());
  ASSERT_TRUE(loaded.Ok()) << loaded.error;
  const content::CustomerDefinition* customer = loaded.content.templates.FindCustomer("customer");
  const content::CounterDefinition* counter = loaded.content.templates.FindCounter("counter");
  ASSERT_NE(customer, nullptr);
  ASSERT_NE(counter, nullptr);

  // A person about 1.7 tall whose bubble floats clear of its head; served looks unlike any shirt.
  const float head = Reach(customer->model.pieces, kY, 1.0f);
  EXPECT_NEAR(head, 1.7f, 0.1f);
  EXPECT_GT(customer->bubbleOffset.y - 0.45f, head) << "the bubble's lower edge with its tail";
  EXPECT_GE(customer->shirtColors.size(), 3u);
  for (const engine::Color& shirt : customer->shirtColors) {
    // The served colour must differ from each shirt, or a customer wearing that shirt would look
    // served from the start.
    EXPECT_NE(shirt, customer->finishedOrderColor);
  }
  EXPECT_EQ(customer->finishedOrderColor, content::palette::kCustomerServed);

  // The serving top stands 0.6 above the raised kitchen floor; the chef's spot is on that floor
  // behind the counter, the line runs from in front of it toward the street.
  const auto top =
      std::find_if(counter->pieces.begin(), counter->pieces.end(),
                   [](const content::SceneryPiece& piece) { return piece.name == "Top"; });
  ASSERT_NE(top, counter->pieces.end());
  // The kitchen floor is at 1.0, so a top 0.6 above it has its upper face at 1.6. The piece is
  // found by the name "Top", so renaming it in the content breaks this check.
  EXPECT_NEAR(top->position.y + HalfExtent(*top, kY), 1.6f, 0.05f);
  // Heights here are relative to a counter standing on the ground at 0, which is why the chef's
  // spot is at 1.0 while the customers' spots below are at 0.
  EXPECT_EQ(counter->takeOrderPosition.y, 1.0f);
  // The spot must lie more than 0.3 behind the counter's rear face, which leaves room between the
  // chef's centre and the counter.
  EXPECT_GT(counter->takeOrderPosition.z - 0.3f, Reach(counter->pieces, kZ, 1.0f));
  ASSERT_EQ(counter->waitingPositions.size(), 4u);
  // What reaches farthest forward may be the customer's body or the product in hand, which is
  // taken to stick out 0.16 past the holder.
  const float customerReach =
      std::max(Reach(customer->model.pieces, kZ, 1.0f), customer->productHolder.z + 0.16f);
  // Up to 0.2 of overlap with the counter's front is allowed. With a front face at z -0.5, for
  // example, the customer may reach to just short of -0.3.
  EXPECT_LT(counter->waitingPositions[0].z + customerReach,
            -Reach(counter->pieces, kZ, -1.0f) + 0.2f)
      << "a customer at the ordering spot stands against the counter, not in it";
  for (size_t i = 0; i < counter->waitingPositions.size(); ++i) {
    EXPECT_EQ(counter->waitingPositions[i].y, 0.0f);
    if (i > 0) {
      EXPECT_LT(counter->waitingPositions[i].z, counter->waitingPositions[i - 1].z);
    }
  }
}

TEST(TemplateLoaderTest, OptionalFieldsKeepTheirDefaultsAndGivenOnesAreRead) {
  const std::string look = R"({"pieces": [{"name": "P", "mesh": "Box", "color": "chef"}]})";
  const std::string smoke = R"({"startColor": "smoke", "endColor": "smokeFaded"})";
  // The customers and counters lists are left out here and the text still has to load, whereas the
  // chefs and machines lists are both required, as the error cases of the next test show.
  const TemplatesResult loaded = ParseTemplates(
      R"({"chefs": [{"name": "c", "modelLevel1": )" + look + R"(, "modelLevel2": )" + look +
          R"(}], "machines": [{"name": "m", "product": "Burger", "waitingTimeLevel2": 3,
          "modelLevel1": )" +
          look + R"(, "modelLevel2": {"pieces": [{"name": "Q", "mesh": "Cone", "color":
          "machineLevel2", "position": [0, 1, 0]}], "frequency": 4},
          "smokeLevel1": )" +
          smoke + R"(, "smokeLevel2": {"startColor": "smoke", "endColor": "smokeFaded",
          "position": [0, 2, 0.5], "rate": 20},
          "waitingPositions": [[0, 0, -1], [0, 0, -2]]}]})",
      "templates.json");
  ASSERT_TRUE(loaded.Ok()) << loaded.error;
  // Expected values come from a default-constructed definition instead of written numbers, so the
  // test still holds when a default is retuned.
  const content::ChefDefinition defaultChef;
  const content::ChefDefinition& chef = loaded.templates.chefs.at(0);
  EXPECT_EQ(chef.moveSpeed, defaultChef.moveSpeed);
  EXPECT_EQ(chef.takeOrderDurationLevel2, defaultChef.takeOrderDurationLevel2);
  EXPECT_EQ(chef.productHolder, defaultChef.productHolder);
  EXPECT_EQ(chef.modelLevel1.bobHeight, defaultChef.modelLevel1.bobHeight);
  ASSERT_EQ(chef.modelLevel1.pieces.size(), 1u);
  // The loader turns the palette name "chef" into its colour, so the definition can be used
  // without another lookup.
  EXPECT_EQ(chef.modelLevel1.pieces[0].color, content::palette::kChef);

  const content::MachineDefinition defaultMachine;
  const content::MachineDefinition& machine = loaded.templates.machines.at(0);
  // One of the two times is given and the other left out, which shows that reading level 2 leaves
  // the level 1 default alone.
  EXPECT_EQ(machine.waitingTime, defaultMachine.waitingTime);
  EXPECT_EQ(machine.waitingTimeLevel2, 3.0f);
  EXPECT_EQ(machine.productSpawnPosition, defaultMachine.productSpawnPosition);
  EXPECT_EQ(machine.modelLevel2.frequency, 4.0f);
  EXPECT_EQ(machine.modelLevel2.pieces.at(0).mesh, engine::PrimitiveMesh::Cone);
  // The level 1 smoke gives only its two colours, which are required, and so keeps the default
  // position and rate; the level 2 smoke overrides both.
  EXPECT_EQ(machine.smokeLevel1.position, defaultMachine.smokeLevel1.position);
  EXPECT_EQ(machine.smokeLevel1.rate, defaultMachine.smokeLevel1.rate);
  EXPECT_EQ(machine.smokeLevel2.position, engine::Vec3(0.0f, 2.0f, 0.5f));
  EXPECT_EQ(machine.smokeLevel2.rate, 20.0f);
  // The colour's palette name is kept in the definition as well.
  EXPECT_EQ(machine.smokeLevel2.endColorName, "smokeFaded");
  EXPECT_EQ(machine.waitingPositions.size(), 2u);
}

TEST(TemplateLoaderTest, TheFirstProblemIsOneLineNamingTheFileAndTheField) {
  const std::string look = R"({"pieces": [{"name": "P", "mesh": "Box", "color": "chef"}]})";
  const std::string smoke = R"({"startColor": "smoke", "endColor": "smokeFaded"})";
  // Supplies two valid looks and leaves the rest, including the name, to the case. Looks come
  // first in the text, so the fields under test follow them.
  const auto chef = [&](const std::string& fields) {
    return R"({"chefs": [{"modelLevel1": )" + look + R"(, "modelLevel2": )" + look + ", " + fields +
           R"(}], "machines": []})";
  };
  // Supplies all that is required except the name and the waiting positions, which cases add
  // through spots. Some cases repeat a key that is already here, such as "product" or
  // "smokeLevel1"; they depend on the parser keeping the last value given for a key.
  const auto machine = [&](const std::string& fields) {
    return R"({"chefs": [], "machines": [{"product": "Burger", "modelLevel1": )" + look +
           R"(, "modelLevel2": )" + look + R"(, "smokeLevel1": )" + smoke + R"(, "smokeLevel2": )" +
           smoke + ", " + fields + "}]}";
  };
  const std::string spots = R"("waitingPositions": [[0, 0, -1]])";
  // The model has a single piece called "Body", so a shirtPiece of "Hat" matches nothing.
  const std::string pieces = R"([{"name": "Body", "mesh": "Capsule", "color": "customerA"}])";
  const std::string burst = R"({"startColor": "coinGold", "endColor": "sparkle"})";
  // Shirts and payFX are parameters with valid defaults, so a case can swap in a broken value for
  // one of them. The default payFX repeats the text of burst because a default argument cannot use
  // a local variable.
  const auto customer =
      [&](const std::string& fields, const std::string& shirts = R"(["customerA"])",
          const std::string& payFX = R"({"startColor": "coinGold", "endColor": "sparkle"})") {
        return R"({"chefs": [], "machines": [], "customers": [{"name": "g", "model": {"pieces": )" +
               pieces + R"(}, "shirtColors": )" + shirts + R"(, "payFX": )" + payFX + ", " +
               fields + "}]}";
      };
  struct Case {
    std::string text;
    std::string field;
  };
  const Case cases[] = {
      {"{\"chefs\": [", "is not valid JSON"},
      {"{\n\"chefs\": [] \"machines\"", "is not valid JSON: bad JSON in \"templates.json\" at line 2, column 22"},
      {"[]", "field \"(file)\": expected an object"},
      {R"({"chefs": []})", "field \"machines\": is missing"},
      {R"({"chefs": {}, "machines": []})", "field \"chefs\": expected a list"},
      {chef(R"("name": "")"), "field \"chefs[0].name\": must not be empty"},
      {R"({"chefs": [3], "machines": []})", "field \"chefs[0]\": expected an object"},
      {chef(R"("name": "c", "moveSpeed": 0)"), "field \"chefs[0].moveSpeed\": must be above 0"},
      {chef(R"("name": "c", "takeOrderDurationLevel2": -1)"),
       "field \"chefs[0].takeOrderDurationLevel2\": must be above 0"},
      {chef(R"("name": "c", "rotationSpeed": "fast")"),
       "field \"chefs[0].rotationSpeed\": expected a number"},
      {chef(R"("name": "c", "productHolder": [0, 1])"),
       "field \"chefs[0].productHolder\": expected [x, y, z]"},
      {R"({"chefs": [{"name": "c", "modelLevel1": )" + look + R"(}], "machines": []})",
       "field \"chefs[0].modelLevel2\": is missing"},
      {R"({"chefs": [{"name": "c", "modelLevel1": )" + look +
           R"(, "modelLevel2": {"pieces": []}}], "machines": []})",
       "field \"chefs[0].modelLevel2.pieces\": needs at least one piece"},
      {R"({"chefs": [{"name": "c", "modelLevel1": {"bobHeight": 1}, "modelLevel2": )" + look +
           R"(}], "machines": []})",
       "field \"chefs[0].modelLevel1.pieces\": is missing"},
      {R"({"chefs": [{"name": "c", "modelLevel2": )" + look +
           R"(, "modelLevel1": {"pieces": [{"name": "P", "mesh": "Box", "color": "plaid"}]}}],)"
           R"( "machines": []})",
       "field \"chefs[0].modelLevel1.pieces[0].color\": the palette has no colour called "
       "\"plaid\""},
      {R"({"chefs": [{"name": "c", "modelLevel2": )" + look +
           R"(, "modelLevel1": {"pieces": [{"name": "P", "mesh": "Teapot", "color": "chef"}]}}],)"
           R"( "machines": []})",
       "field \"chefs[0].modelLevel1.pieces[0].mesh\""},
      {R"({"chefs": [{"name": "c", "modelLevel2": )" + look +
           R"(, "modelLevel1": {"pieces": [{"name": "P", "mesh": "Box", "color": "chef"}],)"
           R"( "frequency": 0}}], "machines": []})",
       "field \"chefs[0].modelLevel1.frequency\": must be above 0"},
      {machine(R"("name": "m")"), "field \"machines[0].waitingPositions\": is missing"},
      {machine(R"("name": "m", "waitingPositions": [])"),
       "field \"machines[0].waitingPositions\": needs at least one spot"},
      {machine(R"("name": "m", "waitingTime": 0, )" + spots),
       "field \"machines[0].waitingTime\": must be above 0"},
      {machine(R"("name": "m", "waitingTimeLevel2": 1e300, )" + spots),
       "field \"machines[0].waitingTimeLevel2\": the number 1e+300 is out of range"},
      {machine(R"("name": "m", "product": "", )" + spots),
       "field \"machines[0].product\": must name a product"},
      {R"({"chefs": [], "machines": [{"name": "m", "modelLevel1": )" + look +
           R"(, "modelLevel2": )" + look + R"(, "smokeLevel1": )" + smoke + R"(, "smokeLevel2": )" +
           smoke + ", " + spots + "}]}",
       "field \"machines[0].product\": is missing"},
      {R"({"chefs": [], "machines": [{"name": "m", "product": "Burger", "modelLevel1": )" + look +
           R"(, "modelLevel2": )" + look + R"(, "smokeLevel1": )" + smoke + ", " + spots + "}]}",
       "field \"machines[0].smokeLevel2\": is missing"},
      {machine(R"("name": "m", "smokeLevel1": {"startColor": "smoke"}, )" + spots),
       "field \"machines[0].smokeLevel1.endColor\": is missing"},
      {machine(R"("name": "m", "smokeLevel2": {"startColor": "fog", "endColor": "smoke"}, )" +
               spots),
       "field \"machines[0].smokeLevel2.startColor\": the palette has no colour called \"fog\""},
      {machine(R"("name": "m", "smokeLevel1": {"startColor": "smoke", "endColor": "smoke",)"
               R"( "rate": 0}, )" +
               spots),
       "field \"machines[0].smokeLevel1.rate\": must be above 0"},
      {machine(R"("name": "m", "smokeLevel1": {"startColor": "smoke", "endColor": "smoke",)"
               R"( "endSize": -1}, )" +
               spots),
       "field \"machines[0].smokeLevel1.endSize\": must be 0 or more"},
      {customer(R"("speedVariance": 0.9)"),
       "field \"customers[0].speedVariance\": must be 1 or more"},
      {customer(R"("shirtPiece": "Hat")"),
       "field \"customers[0].shirtPiece\": no piece of the model is called \"Hat\""},
      {customer(R"("moveSpeed": 1)", "[]"),
       "field \"customers[0].shirtColors\": needs at least one colour"},
      {customer(R"("moveSpeed": 1)", R"(["customerA", "tartan"])"),
       "field \"customers[0].shirtColors[1]\": the palette has no colour called \"tartan\""},
      {customer(R"("finishedOrderColor": 3)"),
       "field \"customers[0].finishedOrderColor\": expected a string"},
      {customer(R"("moveSpeed": 1)", R"(["customerA"])", R"({"startColor": "coinGold"})"),
       "field \"customers[0].payFX.endColor\": is missing"},
      {customer(R"("moveSpeed": 1)", R"(["customerA"])",
                R"({"startColor": "coinGold", "endColor": "sparkle", "burstCount": 0})"),
       "field \"customers[0].payFX.burstCount\": must lie in [1, 256]"},
      {R"({"chefs": [], "machines": [], "customers": [{"name": "g", "shirtColors": ["customerA"],)"
       R"( "payFX": )" +
           burst + "}]}",
       "field \"customers[0].model\": is missing"},
      {R"({"chefs": [], "machines": [], "counters": [{"name": "k", )" + spots + "}]}",
       "field \"counters[0].pieces\": is missing"},
      {R"({"chefs": [], "machines": [], "counters": [{"name": "k", "pieces": )" + pieces +
           R"(, "waitingPositions": []}]})",
       "field \"counters[0].waitingPositions\": needs at least one spot"},
      {R"({"chefs": [], "machines": [], "counters": [{"name": "k", "pieces": )" + pieces + ", " +
           spots + R"(, "takeOrderPosition": "behind"}]})",
       "field \"counters[0].takeOrderPosition\": expected [x, y, z]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TemplatesResult result = ParseTemplates(c.text, "templates.json");
    EXPECT_FALSE(result.Ok());
    EXPECT_THAT(result.error, ::testing::StartsWith("templates.json: "));
    EXPECT_THAT(result.error, ::testing::HasSubstr(c.field));
    // Some of the texts contain line breaks themselves, and none of these may leak into the
    // message.
    EXPECT_EQ(result.error.find('\n'), std::string::npos);
    // A failed load hands out none of the four lists, so a caller never gets part of a broken
    // file.
    EXPECT_TRUE(result.templates.chefs.empty());
    EXPECT_TRUE(result.templates.machines.empty());
    EXPECT_TRUE(result.templates.customers.empty());
    EXPECT_TRUE(result.templates.counters.empty());
  }
}

TEST(TemplateLoaderTest, ANameIsUsedOncePerKind) {
  const std::string look = R"({"pieces": [{"name": "P", "mesh": "Box", "color": "chef"}]})";
  // Valid on its own, so when it is listed twice the repeated name is the only thing wrong.
  const std::string chef =
      R"({"name": "same", "modelLevel1": )" + look + R"(, "modelLevel2": )" + look + "}";
  const std::string smoke = R"({"startColor": "smoke", "endColor": "smokeFaded"})";
  const std::string machine = R"({"name": "same", "product": "Burger", "modelLevel1": )" + look +
                              R"(, "modelLevel2": )" + look + R"(, "smokeLevel1": )" + smoke +
                              R"(, "smokeLevel2": )" + smoke +
                              R"(, "waitingPositions": [[0, 0, -1]]})";
  // A chef and a machine may share a name: levels name each kind in its own field.
  EXPECT_TRUE(ParseTemplates(R"({"chefs": [)" + chef + R"(], "machines": [)" + machine + "]}",
                             "templates.json")
                  .Ok());
  // The first use of a name stands and the second is reported, hence index 1 in both this case and
  // the machine case below.
  const TemplatesResult chefs = ParseTemplates(
      R"({"chefs": [)" + chef + ", " + chef + R"(], "machines": []})", "templates.json");
  EXPECT_THAT(chefs.error, ::testing::HasSubstr("field \"chefs[1].name\": \"same\" is already "
                                                "the name of another chef"));
  const TemplatesResult machines = ParseTemplates(
      R"({"chefs": [], "machines": [)" + machine + ", " + machine + "]}", "templates.json");
  EXPECT_THAT(machines.error, ::testing::HasSubstr("field \"machines[1].name\": \"same\" is "
                                                   "already the name of another machine"));
}

TEST(TemplateLoaderTest, AMissingFileIsOneLine) {
  // The folder does not exist, so this covers the reading of the file, before any JSON is parsed;
  // the error must take the same one-line form as a parse error.
  const TemplatesResult result = content::LoadTemplates("/nonexistent/folder");
  EXPECT_FALSE(result.Ok());
  EXPECT_THAT(result.error, ::testing::StartsWith("templates.json: "));
  EXPECT_EQ(result.error.find('\n'), std::string::npos);
}

}  // namespace
