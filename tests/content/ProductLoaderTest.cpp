/*
 * Tests how products are read from JSON, both from the shipped content folder and from text
 * written in the tests. LoadProducts takes a folder, while ParseProducts takes the text itself and
 * the file name to put in errors, so broken input needs no files on disk. Good input must fill the
 * fields of a product. For bad input, a table pairs each text with a fragment of the expected
 * error, and one loop holds every row to the same rules.
 */
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "content/ProductLoader.h"

namespace {

using content::ParseProducts;

TEST(ProductLoaderTest, TheShippedProductsLoad) {
  const content::ProductsResult result = content::LoadProducts(content::DefaultContentFolder());
  ASSERT_TRUE(result.Ok()) << result.error;
  ASSERT_GE(result.products.size(), 4u);
  const content::ProductDefinition* burger = content::FindProduct(result.products, "Burger");
  ASSERT_NE(burger, nullptr);
  EXPECT_GT(burger->price, 0);
  EXPECT_FALSE(burger->model.empty());
  EXPECT_EQ(content::FindProduct(result.products, "Nothing"), nullptr);
}

TEST(ProductLoaderTest, ReadsEveryField) {
  const content::ProductsResult result = ParseProducts(R"({"products": [
    {"name": "Drink", "price": 3, "image": "drink.png", "imageColor": "productDrink",
     "model": [{"name": "Cup", "mesh": "Cylinder", "color": "productDrink",
                "position": [0, 0.2, 0], "rotation": [0, 0, 10], "scale": [0.2, 0.3, 0.2]}]}
  ]})",
                                                       "products.json");
  ASSERT_TRUE(result.Ok()) << result.error;
  const content::ProductDefinition& drink = result.products.at(0);
  EXPECT_EQ(drink.price, 3);
  EXPECT_EQ(drink.image, "drink.png");
  EXPECT_EQ(drink.imageColorName, "productDrink");
  ASSERT_EQ(drink.model.size(), 1u);
  EXPECT_EQ(drink.model[0].mesh, engine::PrimitiveMesh::Cylinder);
  EXPECT_EQ(drink.model[0].position, engine::Vec3(0.0f, 0.2f, 0.0f));
  EXPECT_EQ(drink.model[0].rotation, engine::Vec3(0.0f, 0.0f, 10.0f));
}

TEST(ProductLoaderTest, TheFirstProblemNamesTheFileAndTheField) {
  const std::string piece = R"({"name": "P", "mesh": "Box", "color": "productBun"})";
  // Wraps the given fields as the only entry of an otherwise valid document, so a case spells out
  // just the fields it is about.
  const auto product = [&](const std::string& fields) {
    return R"({"products": [{)" + fields + "}]}";
  };
  // Holds fields without their braces, so the last case can put the same product in twice; the
  // second entry, products[1], is the one blamed.
  const std::string good =
      R"("name": "A", "price": 1, "imageColor": "productBun", "model": [)" + piece + "]";
  struct Case {
    std::string text;
    std::string field;
  };
  const Case cases[] = {
      {"not json", "is not valid JSON"},
      {"{\"products\": [\n  {},\n}", "is not valid JSON: bad JSON in \"products.json\" at line 3, column 1"},
      {std::string(100'000, '[') + std::string(100'000, ']'), "nested deeper than"},
      {"{}", "field \"products\""},
      {product(R"("price": 1, "imageColor": "productBun", "model": [)" + piece + "]"),
       "field \"products[0].name\""},
      {product(R"("name": "A", "price": -1, "imageColor": "productBun", "model": [)" + piece + "]"),
       "field \"products[0].price\": must be 0 or more"},
      // The line quotes a bad value only as far as a line can hold.
      {product(R"("name": "A", "price": ")" + std::string(1'000'000, 'x') +
               R"(", "imageColor": "productBun", "model": [)" + piece + "]"),
       "field \"products[0].price\": expected a whole number from -2147483648 to 2147483647, "
       "got \"xxxx"},
      {product(R"("name": "A", "price": 1, "imageColor": "mauve", "model": [)" + piece + "]"),
       "field \"products[0].imageColor\": the palette has no colour called \"mauve\""},
      {product(R"("name": "A", "price": 1, "imageColor": "productBun", "model": [])"),
       "field \"products[0].model\": needs at least one piece"},
      {product(R"("name": "A", "price": 1, "imageColor": "productBun", "model": [)"
               R"({"name": "P", "mesh": "Teapot", "color": "productBun"}])"),
       "field \"products[0].model[0].mesh\""},
      {R"({"products": [{)" + good + "}, {" + good + "}]}",
       "field \"products[1].name\": \"A\" is already the name of another product"},
  };
  for (const Case& c : cases) {
    // Two of the texts are 200,000 and over a million characters long, so the trace shows only the
    // start.
    SCOPED_TRACE(c.text.substr(0, 120));
    const content::ProductsResult result = ParseProducts(c.text, "products.json");
    EXPECT_FALSE(result.Ok());
    EXPECT_THAT(result.error, ::testing::StartsWith("products.json: "));
    EXPECT_THAT(result.error, ::testing::HasSubstr(c.field));
    // The limit covers the whole message, so the million-character price shows that a bad value is
    // cut before it is quoted.
    EXPECT_LT(result.error.size(), 300u);
    // A failed parse hands out no products, not even the good first one of the duplicate case.
    EXPECT_TRUE(result.products.empty());
  }
}

TEST(ProductLoaderTest, AMissingFileIsOneLine) {
  const content::ProductsResult result = content::LoadProducts("/nonexistent/folder");
  EXPECT_FALSE(result.Ok());
  EXPECT_THAT(result.error, ::testing::StartsWith("products.json: "));
}

}  // namespace
