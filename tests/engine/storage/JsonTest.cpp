// JSON text: the compact form byte for byte, and parse errors a person can act on.
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/storage/Json.h"
#include "engine/storage/WholeFile.h"
#include "support/TempFolder.h"

namespace {

using engine::StorageError;
using nlohmann::ordered_json;
using testing::HasSubstr;

TEST(Json, CompactDumpIsByteExactInInsertionOrder) {
  ordered_json record;
  record["zeta"] = 1;
  record["alpha"] = -20;
  record["name"] = "caf\xc3\xa9 \xe2\x98\x95";
  record["on"] = true;
  record["off"] = false;
  record["list"] = ordered_json::array({1, "two", nullptr});
  // Indexing a missing key adds a null, which turns into an object at the second index, so
  // "nested" needs no setup.
  record["nested"]["b"] = 1;
  record["nested"]["a"] = 2;
  record["quote"] = "say \"hi\"\n";
  EXPECT_EQ(engine::DumpJsonCompact(record),
            "{\"zeta\":1,\"alpha\":-20,\"name\":\"caf\xc3\xa9 \xe2\x98\x95\",\"on\":true,"
            "\"off\":false,\"list\":[1,\"two\",null],\"nested\":{\"b\":1,\"a\":2},"
            "\"quote\":\"say \\\"hi\\\"\\n\"}");
}

// Keys run b, a and y, x, so sorting at either depth would change the text. The blanks and
// newlines around it must vanish, as only the compact form is compared.
TEST(Json, ParsingKeepsTheFileOrderForTheNextDump) {
  const std::string text = "{\"b\":1,\"a\":[true,{\"y\":2,\"x\":3}]}";
  const auto parsed = engine::ParseJson(" \n" + text + "\n", "order.json");
  ASSERT_TRUE(parsed.Ok()) << parsed.Message();
  EXPECT_EQ(engine::DumpJsonCompact(parsed.Value()), text);
}

TEST(Json, InvalidUtf8IsReplacedRatherThanThrown) {
  ordered_json record;
  // The literal is split because a hex escape takes in every hex digit that follows: "\xffb" would
  // be one oversized escape, not a byte and a letter.
  record["bad"] = std::string(
      "a\xff"
      "b");
  // Byte 0xff never occurs in valid UTF-8, so it becomes U+FFFD, the three bytes ef bf bd, and the
  // letters on both sides survive. With its default settings the library's dump would throw here.
  EXPECT_EQ(engine::DumpJsonCompact(record),
            "{\"bad\":\"a\xef\xbf\xbd"
            "b\"}");
}

TEST(Json, ParseErrorsNameTheSourceAndWhereAndWhat) {
  struct Case {
    std::string text;
    const char* where;  // line, column and byte of the offending character
    const char* what;
  };
  const Case cases[] = {
      {"{\"a\":1,}", "line 1, column 8 (byte offset 7)", "expected string literal"},
      {"{\n  \"a\": 1,\n  \"b\": tru\n}", "line 3, column 11 (byte offset 22)", "invalid literal"},
      {"", "line 1, column 1 (byte offset 0)", "unexpected end of input"},
      {"{} x", "line 1, column 4 (byte offset 3)", "expected end of input"},
      {"{\"a\":\"open", "line 1, column 11 (byte offset 10)", "missing closing quote"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = engine::ParseJson(c.text, "/data/gameStore.json");
    EXPECT_EQ(parsed.Error(), StorageError::BadJson);
    EXPECT_THAT(parsed.Message(), HasSubstr("\"/data/gameStore.json\""));
    EXPECT_THAT(parsed.Message(), HasSubstr(c.where));
    EXPECT_THAT(parsed.Message(), HasSubstr(c.what));
    // The library starts its own error texts with a "[json.exception..." tag, which must not reach
    // the reader.
    EXPECT_THAT(parsed.Message(), testing::Not(HasSubstr("json.exception")));
    EXPECT_TRUE(parsed.Value().is_null()) << "a failed parse reads as null";
  }
}

TEST(Json, NestingPastTheLimitFailsWhereItStartsWithoutBuildingAnything) {
  // Builds {"a":[[...]]} with the given number of arrays inside one object, so the total depth is
  // one more than the argument.
  const auto nested = [](int depth, std::string_view inner = "") {
    return std::string("{\"a\":") + std::string(static_cast<size_t>(depth), '[') +
           std::string(inner) + std::string(static_cast<size_t>(depth), ']') + "}";
  };
  // One level for the object: kMaxJsonDepth - 1 arrays fill the limit exactly.
  EXPECT_TRUE(engine::ParseJson(nested(engine::kMaxJsonDepth - 1), "ok.json").Ok());
  // The text {"a": fills columns 1 to 5, so array n opens at column n + 5 and sits at level n + 1.
  // The first array past the limit is number kMaxJsonDepth, hence the column expected below.
  const auto deep = engine::ParseJson(nested(100'000), "deep.json");
  EXPECT_EQ(deep.Error(), StorageError::BadJson);
  EXPECT_THAT(deep.Message(), HasSubstr("\"deep.json\" at line 1, column " +
                                        std::to_string(engine::kMaxJsonDepth + 5)));
  EXPECT_THAT(deep.Message(), HasSubstr("nested deeper than"));
  // The input is over 200,000 bytes long, so the message cannot be quoting it whole.
  EXPECT_LT(deep.Message().size(), 200u);
  // Brackets inside strings are text, escaped quotes included.
  const std::string brackets = "{\"a\":\"\\\"" + std::string(1000, '[') + "\"}";
  // The string begins with an escaped quote. A depth count that took it for the end of the string
  // would go on to count the 1000 brackets.
  EXPECT_TRUE(engine::ParseJson(brackets, "text.json").Ok());
}

TEST(Json, AnExcerptStaysShortWhateverTheValue) {
  using Json = nlohmann::ordered_json;
  Json many = Json::array();
  for (int i = 0; i < 100'000; ++i) many.push_back(i);
  const struct {
    Json value;
    const char* starts;
  } cases[] = {
      {Json("short"), "\"short\""},
      {Json(std::string(10'000'000, 'x')), "\"xxxx"},
      {many, "[0,1,2,"},
      {Json{{"key", std::string(500, 'y')}, {"next", 1}}, "{\"key\":\"yyy"},
      {Json(1e38), "1e+38"},
  };
  for (const auto& c : cases) {
    const std::string text = engine::JsonExcerpt(c.value);
    SCOPED_TRACE(text);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that never scans the rest.
    EXPECT_EQ(text.rfind(c.starts, 0), 0u);
    EXPECT_LE(text.size(), 80u);
  }
  EXPECT_EQ(engine::JsonExcerpt(Json("short")), "\"short\"") << "nothing cut that fits";
}

TEST(Json, FilesRoundTripAndKeepTheirErrorsApart) {
  testing_support::TempFolder temp;
  const auto file = temp / "store.json";
  EXPECT_EQ(engine::ReadJsonFile(file).Error(), StorageError::NotFound);

  // Each inner pair starts with a string, so the library reads the list as an object and not as an
  // array of arrays.
  const ordered_json record = {{"level", 3}, {"coins", 25}};
  ASSERT_TRUE(engine::WriteJsonFile(file, record).Ok());
  // Read back as plain bytes, so a round trip through the parser cannot hide extra blanks or a
  // trailing newline.
  EXPECT_EQ(engine::ReadWholeFile(file).Value(), "{\"level\":3,\"coins\":25}");
  EXPECT_EQ(engine::ReadJsonFile(file).Value(), record);

  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before it is read.
  std::ofstream(file) << "{\"level\":";
  const auto broken = engine::ReadJsonFile(file);
  EXPECT_EQ(broken.Error(), StorageError::BadJson);
  EXPECT_THAT(broken.Message(), HasSubstr(file.string()));
}

}  // namespace
