/*
 * Checks that no name occurs twice in the palette table, that a known name finds its colour and
 * that an unknown one gives nullopt.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/Palette.h"

namespace {

TEST(Palette, NamesAreUniqueAndFindTheirColours) {
  std::set<std::string, std::less<>> names;
  for (const auto& entry : content::palette::kPaletteEntries) {
    EXPECT_TRUE(names.insert(std::string(entry.name)).second) << entry.name << " twice";
  }
  EXPECT_EQ(content::palette::Find("awningRed"), content::palette::kAwningRed);
  EXPECT_EQ(content::palette::Find("noSuchColour"), std::nullopt);
}

}  // namespace
