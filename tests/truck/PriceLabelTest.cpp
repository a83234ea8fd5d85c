// The price on a segment's sign: a board, a coin and one seven-segment digit per figure, read
// left to right.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "truck/PriceLabel.h"

namespace {

int Pieces(const std::vector<content::SceneryPiece>& pieces, const char* prefix) {
  return static_cast<int>(std::count_if(pieces.begin(), pieces.end(), [prefix](const auto& piece) {
    return piece.name.starts_with(prefix);
  }));
}

TEST(PriceLabelTest, EachFigureLightsItsSegments) {
  const struct {
    int32_t price;
    int segments;
    int marks;  // the point's and the unit letter's strokes
  } cases[] = {{0, 6, 0},
               {1, 2, 0},
               {7, 3, 0},
               {88, 14, 0},
               {300, 5 + 6 + 6, 0},
               {9999, 4 * 6, 0},
               {12345, 2 + 5 + 5, 1 + 3},        // "12.3K"
               {4500000, 4 + 5, 1 + 4},          // "4.5M"
               {1234567890, 2 + 5 + 5, 1 + 8},   // "1.23B", as every other number reads
               {-5, 6, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.price);
    const auto pieces = truck::PriceLabelPieces(c.price, engine::Vec3(0.0f));
    EXPECT_EQ(Pieces(pieces, "PriceDigit"), c.segments);
    EXPECT_EQ(Pieces(pieces, "PriceMark"), c.marks);
    EXPECT_EQ(pieces.front().name, "PriceBoard");
  }
}

TEST(PriceLabelTest, FiguresReadLeftToRightOnTheBoardAtItsCentre) {
  const engine::Vec3 centre(1.0f, 2.0f, -0.5f);
  const auto pieces = truck::PriceLabelPieces(10, centre);
  // "1" lights b and c only, on its right; "0" has its left edge e and f: those stand to the
  // right of the 1 when the figures go left to right.
  float oneRight = -1e9f;
  float zeroLeft = 1e9f;
  bool inZero = false;
  for (const auto& piece : pieces) {
    if (!piece.name.starts_with("PriceDigit")) continue;
    if (piece.name == "PriceDigita") inZero = true;  // the 1 has no top bar
    if (!inZero) oneRight = std::max(oneRight, piece.position.x);
    if (inZero && (piece.name == "PriceDigite" || piece.name == "PriceDigitf")) {
      zeroLeft = std::min(zeroLeft, piece.position.x);
    }
  }
  EXPECT_LT(oneRight, zeroLeft);
  const auto& board = pieces.front();
  EXPECT_EQ(board.position, centre);
  for (const auto& piece : pieces) {
    EXPECT_LE(std::abs(piece.position.x - centre.x), board.scale.x / 2) << piece.name;
    EXPECT_LE(std::abs(piece.position.y - centre.y), board.scale.y / 2) << piece.name;
    EXPECT_LE(piece.position.z, centre.z) << piece.name << " stands in front of the board";
  }
}

}  // namespace
