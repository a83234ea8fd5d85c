// Appending lines to a JSON-lines log.
#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/storage/AppendLine.h"
#include "engine/storage/Json.h"
#include "engine/storage/WholeFile.h"
#include "support/TempFolder.h"

namespace {

using engine::StorageError;
using testing::HasSubstr;

TEST(AppendLine, AddsLinesAtTheEndAndCreatesTheFile) {
  testing_support::TempFolder temp;
  const auto file = temp / "events.jsonl";
  ASSERT_TRUE(engine::AppendLine(file, "first").Ok());
  // The line break inside the text is escaped as backslash and n by the JSON writer, so the record
  // stays on one line and passes the check that refuses raw breaks.
  ASSERT_TRUE(engine::AppendJsonLine(file, {{"event", "ready"}, {"text", "two\nlines"}}).Ok());
  ASSERT_TRUE(engine::AppendLine(file, "").Ok());
  EXPECT_EQ(engine::ReadWholeFile(file).Value(),
            "first\n{\"event\":\"ready\",\"text\":\"two\\nlines\"}\n\n");
}

TEST(AppendLine, RefusesALineBreakAndAMissingFolder) {
  testing_support::TempFolder temp;
  const auto file = temp / "events.jsonl";
  ASSERT_TRUE(engine::AppendLine(file, "kept").Ok());
  for (const char* line : {"one\ntwo", "one\rtwo", "\n"}) {
    EXPECT_EQ(engine::AppendLine(file, line).Error(), StorageError::BadArgument);
  }
  // The refused lines left nothing behind, not even the part before the break.
  EXPECT_EQ(engine::ReadWholeFile(file).Value(), "kept\n");

  // Appending creates a missing file but not a missing folder. The message carries both the path
  // and the system's reason.
  const auto missing = engine::AppendLine(temp / "gone" / "events.jsonl", "x");
  EXPECT_EQ(missing.Error(), StorageError::WriteFailed);
  EXPECT_THAT(missing.Message(), HasSubstr((temp / "gone" / "events.jsonl").string()));
  EXPECT_THAT(missing.Message(), HasSubstr("No such file"));
}

TEST(AppendLine, ABoundedLogMovesItsOlderLinesAsideAndKeepsTwoFilesAtMost) {
  testing_support::TempFolder temp;
  const auto file = temp / "events.jsonl";
  const auto older = temp / "events.jsonl.1";
  // Lines of 9 bytes with their newline: three fit in 30.
  for (int i = 0; i < 7; ++i) {
    ASSERT_TRUE(engine::AppendLine(file, "line-00" + std::to_string(i), 30).Ok());
  }
  EXPECT_EQ(engine::ReadWholeFile(file).Value(), "line-006\n");
  EXPECT_EQ(engine::ReadWholeFile(older).Value(), "line-003\nline-004\nline-005\n");
  EXPECT_FALSE(std::filesystem::exists(temp / "events.jsonl.2"));
  // A line longer than the bound still goes in, alone.
  ASSERT_TRUE(engine::AppendLine(file, std::string(40, 'x'), 30).Ok());
  // These 41 bytes can never fit in 30, so the rule is to give such a line a file of its own
  // instead of refusing it.
  EXPECT_EQ(engine::ReadWholeFile(file).Value(), std::string(40, 'x') + "\n");
}

}  // namespace
