#include "truck/PriceLabel.h"

#include <array>
#include <string>

#include "content/Palette.h"

namespace truck {
namespace {

constexpr float kDigitWidth = 0.16f;
constexpr float kDigitHeight = 0.28f;
constexpr float kStroke = 0.04f;
constexpr float kDigitGap = 0.08f;
constexpr float kCoinSize = 0.26f;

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

void AddDigit(std::vector<content::SceneryPiece>& pieces, int digit, engine::Vec3 centre) {
  const float halfW = kDigitWidth * 0.5f;
  const float halfH = kDigitHeight * 0.5f;
  const engine::Vec3 across(kDigitWidth, kStroke, 0.02f);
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

}  // namespace

std::vector<content::SceneryPiece> PriceLabelPieces(int32_t price, engine::Vec3 centre) {
  const std::string digits = std::to_string(price < 0 ? 0 : price);
  const float numberWidth =
      static_cast<float>(digits.size()) * (kDigitWidth + kDigitGap) - kDigitGap;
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
  coin.rotation = {90.0f, 0.0f, 0.0f};
  pieces.push_back(coin);
  float x = kCoinSize + kDigitGap + kDigitWidth * 0.5f;
  for (char c : digits) {
    AddDigit(pieces, c - '0', front + engine::Vec3(x, 0.0f, 0.0f));
    x += kDigitWidth + kDigitGap;
  }
  return pieces;
}

}  // namespace truck
