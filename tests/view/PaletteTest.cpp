/*
 * Checks the palette's lookup by name: entry names must be distinct, a known name must give its
 * colour and an unknown one std::nullopt.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "view/Palette.h"

namespace {

TEST(Palette, NamesAreUniqueAndFindTheirColours) {
  std::set<std::string, std::less<>> names;
  for (const auto& entry : view::palette::kPaletteEntries) {
    EXPECT_TRUE(names.insert(std::string(entry.name)).second) << entry.name << " twice";
  }
  EXPECT_EQ(view::palette::Find("awningRed"), view::palette::kAwningRed);
  EXPECT_EQ(view::palette::Find("noSuchColour"), std::nullopt);
}

}  // namespace
