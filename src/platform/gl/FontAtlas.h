#pragma once
// Glyph bitmaps of one TrueType font, baked at a ladder of pixel sizes into a single
// one-channel atlas. Text picks the smallest baked size at least as large as it needs and
// draws it at a scale close to 1, so labels stay crisp from small phone text to big titles.
// Covers printable ASCII, Latin-1 and a few symbols; anything else draws as '?'.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/FontFace.h"

namespace platform::gl {

class FontAtlas {
 public:
  static constexpr int kAtlasSize = 2048;

  // Reads and bakes the font: `codepoints`, or by default ASCII, Latin-1 and a few symbols.
  // Returns nullptr and sets error (naming the file) when the file cannot be read or is not
  // a font.
  static std::unique_ptr<FontAtlas> Bake(const std::string& path, std::string* error,
                                         const std::vector<int>& codepoints = {});
  // A file Save wrote, or else a TrueType file to bake. The browser ships a saved atlas of the
  // glyphs the game uses instead of the whole font, which would be most of its download.
  static std::unique_ptr<FontAtlas> Load(const std::string& path, std::string* error);
  // Writes the faces and the used rows of the atlas; false and error on failure.
  bool Save(const std::string& path, std::string* error) const;

  // The face to draw a text of `pixelSize` with, and the scale to draw it at.
  const FontFace& FaceFor(float pixelSize, float* scale) const;
  const std::vector<FontFace>& Faces() const { return faces; }

  int Width() const { return kAtlasSize; }
  int Height() const { return kAtlasSize; }
  // Coverage bytes, row 0 first (matching the v coordinates of the glyphs).
  const std::vector<uint8_t>& Pixels() const { return pixels; }

 private:
  std::vector<FontFace> faces;  // by growing size
  std::vector<uint8_t> pixels;
};

// The next code point of a UTF-8 string, advancing `at`; malformed bytes give U+FFFD.
uint32_t NextCodepoint(const std::string& text, size_t& at);

}  // namespace platform::gl
