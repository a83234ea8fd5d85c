/*
 * Turns a font file into one single-channel image holding its glyphs at several pixel sizes, and
 * serves lookups into it. Load looks at the first bytes: a file written by Save is read back
 * directly, anything else goes to Bake, which rasterises it with stb_truetype. Both paths fill the
 * same state, a list of faces and a square image. For drawing text, NextCodepoint splits UTF-8
 * into code points and FaceFor picks the baked size to scale from.
 */
#include "platform/gl/FontAtlas.h"

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

#include <stb_rect_pack.h>
#include <stb_truetype.h>

namespace platform::gl {
namespace {

// Each step is about 1.25 times the last, so a text is never drawn more than 20% smaller
// than it was baked; above the top size it scales up.
constexpr std::array<float, 11> kBakedSizes = {10, 13, 16, 20, 25, 32, 40, 50, 64, 80, 100};

// Printable ASCII and Latin-1 without the control codes 0x7F to 0x9F: 95 + 96 + 16 marks = 207
// code points, tried at each baked size.
std::vector<int> BakedCodepoints() {
  std::vector<int> codepoints;
  for (int c = 0x20; c <= 0x7E; ++c) codepoints.push_back(c);
  for (int c = 0xA0; c <= 0xFF; ++c) codepoints.push_back(c);
  // Money, arrows and marks that game text uses.
  for (int c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2190,
                0x2191, 0x2192, 0x2193, 0x2605, 0x2713, 0x2715}) {
    codepoints.push_back(c);
  }
  return codepoints;
}

// A saved atlas: the magic, the face count, then per face its metrics and glyphs, then the
// number of atlas rows kept and those rows (the rest are empty). Little-endian, as on every
// target we build for.
constexpr std::string_view kSavedMagic = "CKATLAS1";

// Appends a value's raw bytes, so T must be trivially copyable. Glyph is written whole, which
// makes its memory layout part of the file format: changing its fields calls for a new
// kSavedMagic.
class Writer {
 public:
  template <class T>
  void Put(const T& value) {
    const auto* bytes = reinterpret_cast<const char*>(&value);
    out.append(bytes, sizeof(T));
  }
  std::string out;
};

// Keeps a reference, so the buffer must outlive it. The position never passes the end, so the
// subtraction in Get cannot wrap, and a failed Get moves nothing.
class Reader {
 public:
  explicit Reader(const std::vector<unsigned char>& data) : data(data) {}
  template <class T>
  bool Get(T& value) {
    if (data.size() - at < sizeof(T)) return false;
    std::memcpy(&value, data.data() + at, sizeof(T));
    at += sizeof(T);
    return true;
  }
  size_t Left() const { return data.size() - at; }
  const unsigned char* Here() const { return data.data() + at; }

 private:
  const std::vector<unsigned char>& data;
  size_t at = 0;
};

}  // namespace

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::string& path, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    if (error) *error = "font " + path + ": cannot be read";
    return nullptr;
  }
  const std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
  if (data.size() < kSavedMagic.size() ||
      std::memcmp(data.data(), kSavedMagic.data(), kSavedMagic.size()) != 0) {
    return Bake(path, error);
  }
  auto fail = [&] {
    if (error) *error = "font atlas " + path + ": truncated or damaged";
    return nullptr;
  };
  std::vector<unsigned char> body(data.begin() + static_cast<long>(kSavedMagic.size()),
                                  data.end());
  Reader in(body);
  auto atlas = std::unique_ptr<FontAtlas>(new FontAtlas());
  uint32_t faceCount = 0;
  // The caps here and on glyphCount stop a damaged count from driving a huge loop; zero faces is
  // refused because FaceFor needs at least one.
  if (!in.Get(faceCount) || faceCount == 0 || faceCount > 64) return fail();
  for (uint32_t f = 0; f < faceCount; ++f) {
    FontFace& face = atlas->faces.emplace_back();
    uint32_t glyphCount = 0;
    if (!in.Get(face.pixelSize) || !in.Get(face.ascent) || !in.Get(face.descent) ||
        !in.Get(face.lineGap) || !in.Get(glyphCount) || glyphCount > 65536) {
      return fail();
    }
    for (uint32_t g = 0; g < glyphCount; ++g) {
      uint32_t codepoint = 0;
      Glyph glyph;
      if (!in.Get(codepoint) || !in.Get(glyph)) return fail();
      face.glyphs[codepoint] = glyph;
    }
  }
  uint32_t rows = 0;
  // What is left must be exactly the rows promised, so a cut-off file and one with trailing bytes
  // both fail.
  if (!in.Get(rows) || rows > static_cast<uint32_t>(kAtlasSize) ||
      in.Left() != static_cast<size_t>(rows) * kAtlasSize) {
    return fail();
  }
  atlas->pixels.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
  std::memcpy(atlas->pixels.data(), in.Here(), in.Left());
  return atlas;
}

bool FontAtlas::Save(const std::string& path, std::string* error) const {
  Writer out;
  out.out.append(kSavedMagic);
  out.Put(static_cast<uint32_t>(faces.size()));
  // Load reads these fields in the same order; change the two together.
  for (const FontFace& face : faces) {
    out.Put(face.pixelSize);
    out.Put(face.ascent);
    out.Put(face.descent);
    out.Put(face.lineGap);
    out.Put(static_cast<uint32_t>(face.glyphs.size()));
    for (const auto& [codepoint, glyph] : face.glyphs) {
      out.Put(codepoint);
      out.Put(glyph);
    }
  }
  // Rows below the last glyph are empty: they are not written.
  size_t rows = 0;
  // Ends as one past the last row with a non-zero pixel, blank rows in between included: last ink
  // in row 9 gives 10, an empty image 0.
  for (size_t y = 0; y < static_cast<size_t>(kAtlasSize); ++y) {
    const uint8_t* row = pixels.data() + y * kAtlasSize;
    for (size_t x = 0; x < static_cast<size_t>(kAtlasSize); ++x) {
      if (row[x] != 0) {
        rows = y + 1;
        break;
      }
    }
  }
  out.Put(static_cast<uint32_t>(rows));
  out.out.append(reinterpret_cast<const char*>(pixels.data()), rows * kAtlasSize);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.out.data(), static_cast<std::streamsize>(out.out.size()));
  file.close();
  // Tested after close, because buffered bytes may only fail to be written when flushed.
  if (!file) {
    if (error) *error = "font atlas " + path + ": cannot be written";
    return false;
  }
  return true;
}

std::unique_ptr<FontAtlas> FontAtlas::Bake(const std::string& path, std::string* error,
                                           const std::vector<int>& wanted) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "font " + path + ": " + why;
    return nullptr;
  };
  std::ifstream file(path, std::ios::binary);
  if (!file) return fail("cannot be read");
  const std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (data.size() < 12 || stbtt_GetNumberOfFonts(data.data()) < 1 ||
      !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
    return fail("is not a TrueType font");
  }
  if (stbtt_FindGlyphIndex(&info, '?') == 0) return fail("has no '?' glyph");

  auto atlas = std::unique_ptr<FontAtlas>(new FontAtlas());
  atlas->pixels.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
  std::vector<int> codepoints = wanted.empty() ? BakedCodepoints() : wanted;
  const int count = static_cast<int>(codepoints.size());

  std::vector<std::vector<stbtt_packedchar>> packed(kBakedSizes.size(),
                                                    std::vector<stbtt_packedchar>(count));
  // The ranges hold bare pointers into codepoints and packed, so neither may be resized before
  // packing is done.
  std::vector<stbtt_pack_range> ranges(kBakedSizes.size());
  for (size_t i = 0; i < kBakedSizes.size(); ++i) {
    ranges[i] = {};
    ranges[i].font_size = kBakedSizes[i];
    ranges[i].array_of_unicode_codepoints = codepoints.data();
    ranges[i].num_chars = count;
    ranges[i].chardata_for_range = packed[i].data();
  }
  stbtt_pack_context pack;
  // Stride 0 means tightly packed rows; the 1 is a pixel of padding that keeps neighbouring glyphs
  // from bleeding into each other when filtered.
  if (!stbtt_PackBegin(&pack, atlas->pixels.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr)) {
    return fail("could not start packing glyphs");
  }
  // Code points the font lacks are left out rather than drawn as its empty box.
  stbtt_PackSetSkipMissingCodepoints(&pack, 1);
  const int packedAll =
      stbtt_PackFontRanges(&pack, data.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
  stbtt_PackEnd(&pack);
  if (!packedAll) return fail("glyphs do not fit the atlas");

  int ascent = 0;
  int descent = 0;
  int lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  const float size = static_cast<float>(kAtlasSize);
  for (size_t i = 0; i < kBakedSizes.size(); ++i) {
    FontFace& face = atlas->faces.emplace_back();
    // Scales font units so that ascent minus descent spans the pixel size. With ascent 1500,
    // descent -500 and size 40 the scale is 0.02, giving 30 and, with the sign flipped, a descent
    // of 10 below the baseline.
    const float unitScale = stbtt_ScaleForPixelHeight(&info, kBakedSizes[i]);
    face.pixelSize = kBakedSizes[i];
    face.ascent = static_cast<float>(ascent) * unitScale;
    face.descent = static_cast<float>(-descent) * unitScale;
    face.lineGap = static_cast<float>(lineGap) * unitScale;
    for (int c = 0; c < count; ++c) {
      const stbtt_packedchar& p = packed[i][static_cast<size_t>(c)];
      // Skipped code points come back all zero; a space has no bitmap but an advance.
      if (p.xadvance == 0.0f && p.x1 == p.x0) continue;
      // Offsets and advance stay in pixels at the baked size; the atlas corners become 0..1
      // texture coordinates.
      face.glyphs[static_cast<uint32_t>(codepoints[static_cast<size_t>(c)])] =
          Glyph{p.xoff,      p.yoff,      p.xoff2,     p.yoff2,   p.x0 / size,
                p.y0 / size, p.x1 / size, p.y1 / size, p.xadvance};
    }
  }
  return atlas;
}

// Takes the first face large enough, which relies on faces being in ascending size. The 2% slack
// lets 10.1 use the 10 face at scale 1.01 instead of shrinking a bigger one; 26 takes 32 at
// 0.8125, and 120 falls back to 100 at 1.2.
const FontFace& FontAtlas::FaceFor(float pixelSize, float* scale) const {
  const FontFace* chosen = &faces.back();
  for (const FontFace& face : faces) {
    if (face.pixelSize >= pixelSize * 0.98f) {
      chosen = &face;
      break;
    }
  }
  if (scale) *scale = pixelSize / chosen->pixelSize;
  return *chosen;
}

// Needs at below text.size(). Each call consumes at least one byte, even of malformed text, so a
// loop over the string ends.
uint32_t NextCodepoint(const std::string& text, size_t& at) {
  constexpr uint32_t kReplacement = 0xFFFD;
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(at++);
  if (lead < 0x80) return lead;
  int extra = 0;
  uint32_t value = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    value = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    value = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    value = lead & 0x07u;
  } else {
    return kReplacement;
  }
  for (int i = 0; i < extra; ++i) {
    // The offending byte is not consumed, so it is read as the next lead: 0xE2 followed by 'A'
    // gives the replacement, then 'A'.
    if (at >= text.size() || (byte(at) & 0xC0) != 0x80) return kReplacement;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC, the euro sign.
    value = (value << 6) | (byte(at++) & 0x3Fu);
  }
  return value;
}

}  // namespace platform::gl
