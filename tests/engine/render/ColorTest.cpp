// Colour conversions.
#include <gtest/gtest.h>

#include "engine/render/Color.h"

namespace {

using engine::Color;

TEST(Color, HexAndLinearConversions) {
  // The hex digits are read as RRGGBB and alpha comes in separately, so 0x80 gives 128/255, a
  // little over one half.
  EXPECT_EQ(Color::FromHex(0xFF8000, 0.5f), Color(1.0f, 128.0f / 255.0f, 0.0f, 0.5f));
  // Known points of the sRGB curve: the ends stay, mid-grey is about 21 % light.
  const Color linear = Color(0.0f, 0.5f, 1.0f, 0.25f).ToLinear();
  EXPECT_FLOAT_EQ(linear.r, 0.0f);
  EXPECT_NEAR(linear.g, 0.2140f, 1e-4f);
  EXPECT_FLOAT_EQ(linear.b, 1.0f);
  EXPECT_FLOAT_EQ(linear.a, 0.25f) << "alpha is not gamma-encoded";
  // Near black the curve is a straight line, so 0.04 is simply divided by 12.92, about 0.0031.
  EXPECT_NEAR(Color(0.04f, 0, 0).ToLinear().r, 0.04f / 12.92f, 1e-7f) << "linear toe";
}

TEST(Color, LerpClampsAndTintMultiplies) {
  const Color a(0, 0, 0, 1), b(1, 0.5f, 0, 0);
  EXPECT_EQ(engine::Lerp(a, b, 0.5f), Color(0.5f, 0.25f, 0, 0.5f));
  // Factors beyond 0 to 1 give an endpoint exactly.
  EXPECT_EQ(engine::Lerp(a, b, 2.0f), b);
  EXPECT_EQ(engine::Lerp(a, b, -1.0f), a);
  EXPECT_EQ(Color(1, 0.5f, 0.2f, 1) * Color(0.5f, 0.5f, 1, 0.5f), Color(0.5f, 0.25f, 0.2f, 0.5f));
}

}  // namespace
