// bake-font: writes the glyphs the game draws, baked from a TrueType file, as the atlas the
// page loads (FontAtlas::Save), so the page does not download the whole font. Run at build
// time under node.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/gl/FontAtlas.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bake-font FONT.ttf OUT.atlas\n");
    return 2;
  }
  // Every text of the game is printable ASCII (content and screens alike), plus the few
  // marks the renderer's default set adds for money and arrows.
  std::vector<int> codepoints;
  for (int c = 0x20; c <= 0x7E; ++c) codepoints.push_back(c);
  for (int c : {0x2013, 0x2014, 0x2022, 0x2026, 0x20AC, 0x2190, 0x2191, 0x2192, 0x2193, 0x2605,
                0x2713, 0x2715}) {
    codepoints.push_back(c);
  }
  std::string error;
  const auto atlas = platform::gl::FontAtlas::Bake(argv[1], &error, codepoints);
  if (!atlas || !atlas->Save(argv[2], &error)) {
    std::fprintf(stderr, "bake-font: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
