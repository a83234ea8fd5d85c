/*
 * Resolves a code point to its glyph, else to '?', else to a shared all-zero glyph.
 */
#include "platform/gl/FontFace.h"

namespace platform::gl {

const Glyph& FontFace::Find(uint32_t codepoint) const {
  auto it = glyphs.find(codepoint);
  if (it != glyphs.end()) return it->second;
  it = glyphs.find('?');
  if (it != glyphs.end()) return it->second;
  static const Glyph kNothing;
  return kNothing;
}

}  // namespace platform::gl
