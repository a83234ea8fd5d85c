#pragma once
// One baked size of a font: its line metrics and the glyphs' places in the atlas.
#include <cstdint>
#include <unordered_map>

namespace platform::gl {

struct Glyph {
  // The bitmap relative to the pen on the baseline, in pixels, y down.
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  // Its place in the atlas, 0..1.
  float u0 = 0.0f;
  float v0 = 0.0f;
  float u1 = 0.0f;
  float v1 = 0.0f;
  float advance = 0.0f;
};

struct FontFace {
  float pixelSize = 0.0f;  // the em height it was baked at
  float ascent = 0.0f;     // above the baseline, pixels
  float descent = 0.0f;    // below it, pixels, positive
  float lineGap = 0.0f;
  std::unordered_map<uint32_t, Glyph> glyphs;

  float LineHeight() const { return ascent + descent + lineGap; }
  // The glyph for a code point, or '?' when it was not baked.
  const Glyph& Find(uint32_t codepoint) const;
};

}  // namespace platform::gl
