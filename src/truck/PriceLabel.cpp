/*
 * Builds a price sign as a flat list of scenery pieces: a board, a coin, then the bars of each
 * character of the formatted number. PriceLabelPieces measures the whole row first, so that board
 * and row share a centre, then walks the characters in order, sending digits to the segment table
 * and the rest to the stroke letters. GlyphWidth serves both passes, which keeps the measured and
 * the drawn row equally wide.
 */
#include "truck/PriceLabel.h"

#include <array>
#include <string>

#include <cmath>

#include "content/Palette.h"
#include "engine/core/NumberText.h"

namespace truck {
namespace {

constexpr float kDigitWidth = 0.16f;
constexpr float kDigitHeight = 0.28f;
constexpr float kStroke = 0.04f;
constexpr float kDigitGap = 0.08f;
constexpr float kCoinSize = 0.26f;
constexpr float kPointWidth = kStroke * 1.5f;

// Segments a (top), b, c (right, top to bottom), d (bottom), e, f (left, bottom to top), g.
constexpr std::array<const char*, 10> kDigitSegments = {
    "abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};

content::SceneryPiece Piece(std::string name, engine::PrimitiveMesh mesh, const char* colorName,
                            engine::Color color, engine::Vec3 position, engine::Vec3 scale) {
  content::SceneryPiece piece;
  piece.name = std::move(name);
  piece.mesh = mesh;
  piece.colorName = colorName;
  piece.color = color;
  piece.position = position;
  piece.scale = scale;
  return piece;
}

// The digit indexes the table unchecked, so it must be 0 to 9. A 7 reads "abc" and adds three
// boxes.
void AddDigit(std::vector<content::SceneryPiece>& pieces, int digit, engine::Vec3 centre) {
  const float halfW = kDigitWidth * 0.5f;
  const float halfH = kDigitHeight * 0.5f;
  const engine::Vec3 across(kDigitWidth, kStroke, 0.02f);
  // Half the digit's height plus half a stroke, 0.14 + 0.02 = 0.16, so an upright overlaps the
  // bars at both of its ends.
  const engine::Vec3 upright(kStroke, halfH + kStroke * 0.5f, 0.02f);
  for (const char* s = kDigitSegments[static_cast<size_t>(digit)]; *s != '\0'; ++s) {
    engine::Vec3 offset(0.0f);
    engine::Vec3 scale = upright;
    switch (*s) {
      case 'a':
        offset = {0.0f, halfH, 0.0f}, scale = across;
        break;
      case 'b':
        offset = {halfW, halfH * 0.5f, 0.0f};
        break;
      case 'c':
        offset = {halfW, -halfH * 0.5f, 0.0f};
        break;
      case 'd':
        offset = {0.0f, -halfH, 0.0f}, scale = across;
        break;
      case 'e':
        offset = {-halfW, -halfH * 0.5f, 0.0f};
        break;
      case 'f':
        offset = {-halfW, halfH * 0.5f, 0.0f};
        break;
      default:
        offset = {0.0f, 0.0f, 0.0f}, scale = across;
        break;
    }
    pieces.push_back(Piece(std::string("PriceDigit") + *s, engine::PrimitiveMesh::Box, "charcoal",
                           content::palette::kCharcoal, centre + offset, scale));
  }
}

// A bar from p to q (offsets from the glyph's centre), as thick as a segment.
content::SceneryPiece Stroke(engine::Vec3 centre, engine::Vec2 p, engine::Vec2 q) {
  const engine::Vec2 along = q - p;
  const float length = std::sqrt(along.x * along.x + along.y * along.y);
  const engine::Vec2 middle = (p + q) * 0.5f;
  // Half a stroke is added at each end so that strokes sharing an end point overlap. The stem of a
  // K, from (-0.08, -0.14) to (-0.08, 0.14), is 0.28 long, becomes a bar of 0.32 and is turned by
  // atan2(0.28, 0), which is 90 degrees.
  content::SceneryPiece piece =
      Piece("PriceMark", engine::PrimitiveMesh::Box, "charcoal", content::palette::kCharcoal,
            centre + engine::Vec3(middle.x, middle.y, 0.0f),
            {length + kStroke, kStroke, 0.02f});
  piece.rotation = {0.0f, 0.0f, std::atan2(along.y, along.x) * 57.29578f};
  return piece;
}

// The unit letters FormatNumber writes for a 32-bit price, as strokes in a digit's box.
void AddLetter(std::vector<content::SceneryPiece>& pieces, char letter, engine::Vec3 centre) {
  const float w = kDigitWidth * 0.5f;
  const float h = kDigitHeight * 0.5f;
  using V = engine::Vec2;
  const auto add = [&](V p, V q) { pieces.push_back(Stroke(centre, p, q)); };
  switch (letter) {
    case 'K':
      add(V(-w, -h), V(-w, h));
      add(V(-w, 0), V(w, h));
      add(V(-w, 0), V(w, -h));
      break;
    case 'M':
      add(V(-w, -h), V(-w, h));
      add(V(w, -h), V(w, h));
      add(V(-w, h), V(0, 0));
      add(V(w, h), V(0, 0));
      break;
    case 'B': {
      // Two bowls with corners cut, so it never reads as an 8.
      const float k = w * 0.4f;
      // The flat runs stop at k = 0.08 * 0.4 = 0.032, and slanted strokes carry each bowl out to
      // the full 0.08 at its middle.
      add(V(-w, -h), V(-w, h));
      add(V(-w, h), V(k, h));
      add(V(k, h), V(w, h * 0.5f));
      add(V(w, h * 0.5f), V(k, 0));
      add(V(-w, 0), V(k, 0));
      add(V(k, 0), V(w, -h * 0.5f));
      add(V(w, -h * 0.5f), V(k, -h));
      add(V(k, -h), V(-w, -h));
      break;
    }
    case '.':
      pieces.push_back(Piece("PriceMark", engine::PrimitiveMesh::Box, "charcoal",
                             content::palette::kCharcoal, centre + engine::Vec3(0.0f, -h, 0.0f),
                             {kPointWidth, kPointWidth, 0.02f}));
      break;
    // Any other character draws nothing but still takes a digit's width in the row, leaving a
    // blank.
    default:
      break;
  }
}

float GlyphWidth(char c) { return c == '.' ? kPointWidth : kDigitWidth; }

}  // namespace

std::vector<content::SceneryPiece> PriceLabelPieces(int32_t price, engine::Vec3 centre) {
  const std::string digits = engine::FormatNumber(price < 0 ? 0 : price);
  // Starts one gap short because the loop adds a gap after every character, the last one too.
  // "2.14B" gives 4 * 0.16 + 0.06 + 4 * 0.08 = 1.02, and with the coin and its gap the row is 0.26
  // + 0.08 + 1.02 = 1.36 wide.
  float numberWidth = -kDigitGap;
  for (char c : digits) numberWidth += GlyphWidth(c) + kDigitGap;
  const float width = kCoinSize + kDigitGap + numberWidth;
  std::vector<content::SceneryPiece> pieces;
  pieces.push_back(Piece("PriceBoard", engine::PrimitiveMesh::Box, "awningWhite",
                         content::palette::kAwningWhite, centre,
                         {width + 0.24f, kDigitHeight + 0.2f, 0.05f}));
  // In front of the board, which faces -z.
  const engine::Vec3 front = centre + engine::Vec3(-width * 0.5f, 0.0f, -0.04f);
  content::SceneryPiece coin =
      Piece("PriceCoin", engine::PrimitiveMesh::Cylinder, "coinGold", content::palette::kCoinGold,
            front + engine::Vec3(kCoinSize * 0.5f, 0.0f, 0.0f), {kCoinSize, 0.02f, kCoinSize});
  // Turns the cylinder's thin axis from y to z, so its round face looks out from the board.
  coin.rotation = {90.0f, 0.0f, 0.0f};
  pieces.push_back(coin);
  // The left edge of the next character, counted from the row's left end: 0.34 at first, which
  // puts a leading digit's centre at 0.42.
  float x = kCoinSize + kDigitGap;
  for (char c : digits) {
    const engine::Vec3 at = front + engine::Vec3(x + GlyphWidth(c) * 0.5f, 0.0f, 0.0f);
    if (c >= '0' && c <= '9') {
      AddDigit(pieces, c - '0', at);
    } else {
      AddLetter(pieces, c, at);
    }
    x += GlyphWidth(c) + kDigitGap;
  }
  return pieces;
}

}  // namespace truck
