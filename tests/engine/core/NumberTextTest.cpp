/*
 * Pins the short text of whole numbers in two ways. A table gives exact texts for chosen values,
 * including both ends of the 64-bit range. A sweep then parses each text back into a number and
 * bounds its error, covering magnitudes the table skips. The sweep's parser has its own list of
 * unit suffixes, which must stay in step with the formatter.
 */
#include "engine/core/NumberText.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

struct Case {
  int64_t value;
  const char* text;
};

TEST(NumberTextTest, ShowsThreeFiguresCutNeverRoundedUp) {
  const Case cases[] = {
      {0, "0"},
      {7, "7"},
      {9999, "9999"},  // the last exact number
      {10000, "10K"},
      {10099, "10K"},  // 10.09K cut to 10.0K, zeros dropped
      {12345, "12.3K"},
      {100500, "100K"},
      {999500, "999K"},  // never "1000K" nor a rounded-up "1M"
      {999999, "999K"},
      {1000000, "1M"},
      {1234567, "1.23M"},
      {1200000, "1.2M"},
      {1005000, "1M"},
      {45678901, "45.6M"},
      {999999999, "999M"},
      {1234567890, "1.23B"},
      {int64_t{2147483647}, "2.14B"},
      {int64_t{789000000000}, "789B"},
      {int64_t{1200000000000}, "1.2T"},
      {int64_t{1230000000000000}, "1.23Qa"},
      {std::numeric_limits<int64_t>::max(), "9.22Qi"},
      {-5, "-5"},
      {-9999, "-9999"},
      {-12345, "-12.3K"},
      {-999999, "-999K"},
      {std::numeric_limits<int64_t>::min(), "-9.22Qi"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::FormatNumber(c.value), c.text) << c.value;
}

// Read back, a shown number is never more than the value and less than 1 % below it: three
// figures, cut. Swept over every magnitude and the edges of each unit.
TEST(NumberTextTest, ReadBackIsAtMostTheValueAndWithinOnePercent) {
  const std::string units[] = {"K", "M", "B", "T", "Qa", "Qi"};
  int checked = 0;
  // The limit stays below the int64_t maximum of about 9.22e18, so the cast of base + 1 cannot
  // overflow.
  for (long double base = 10000; base < 9.2e18L; base *= 1.37L) {
    for (const long double v : {base, base - 1, base + 1}) {
      const auto value = static_cast<int64_t>(v);
      const std::string text = engine::FormatNumber(value);
      long double factor = 1;
      std::string digits = text;
      for (size_t u = 0; u < 6; ++u) {
        // The size check comes first: it guarantees a character before the suffix, so the index in
        // the last condition cannot wrap below zero.
        if (text.size() > units[u].size() &&
            text.compare(text.size() - units[u].size(), units[u].size(), units[u]) == 0 &&
            std::isdigit(static_cast<unsigned char>(text[text.size() - units[u].size() - 1]))) {
          factor = std::pow(1000.0L, static_cast<long double>(u + 1));
          digits = text.substr(0, text.size() - units[u].size());
        }
      }
      const long double shown = std::stold(digits) * factor;
      // The tiny slack absorbs binary rounding, since a text such as "1.23" has no exact
      // floating-point value.
      EXPECT_LE(shown, static_cast<long double>(value) * (1 + 1e-12L)) << value << " " << text;
      // The tightest case is just above a round figure: 10099 shows as 10K, and 10000 is still
      // more than 10099 * 0.99 = 9998.01.
      EXPECT_GT(shown, static_cast<long double>(value) * 0.99L) << value << " " << text;
      EXPECT_LE(digits.size(), 4u) << text;  // "1.23", "45.6", "789"
      ++checked;
    }
  }
  // Keeps the sweep from passing by hardly running: 110 bases with three values each make 330
  // checks.
  EXPECT_GT(checked, 300);
}

}  // namespace
