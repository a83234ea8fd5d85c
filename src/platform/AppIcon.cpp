/*
 * Draws the application icon from formulas, at whatever pixel size is asked for. Sample gives the
 * colour at one point of a unit square by painting shapes from back to front, so a later shape
 * covers an earlier one. DrawAppIcon averages a grid of such points per pixel and writes rows of
 * RGBA bytes with straight alpha.
 */
#include "platform/AppIcon.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

struct Rgba {
  float r, g, b, a;
};

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kTile{0.11f, 0.60f, 0.58f, 1};
constexpr Rgba kTileEdge{0.07f, 0.42f, 0.42f, 1};
constexpr Rgba kStall{0.99f, 0.93f, 0.80f, 1};
constexpr Rgba kCounter{0.55f, 0.32f, 0.17f, 1};
constexpr Rgba kRed{0.86f, 0.20f, 0.18f, 1};
constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kCoin{1.0f, 0.78f, 0.16f, 1};
constexpr Rgba kCoinEdge{0.80f, 0.52f, 0.05f, 1};

Rgba Over(Rgba top, Rgba under) {
  const float a = top.a + under.a * (1 - top.a);
  // Nothing visible in either layer; returning here avoids dividing by zero below.
  if (a <= 0) return kClear;
  auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

// Signed distance to a rounded box centred at (cx, cy), half extents (hx, hy), radius r.
float RoundedBox(float x, float y, float cx, float cy, float hx, float hy, float r) {
  // Measured from the box shrunk by r. For the tile at (0.01, 0.5), qx is 0.18 and qy is -0.31, so
  // the result is 0.18 - 0.16 = 0.02, just outside.
  const float qx = std::abs(x - cx) - hx + r;
  const float qy = std::abs(y - cy) - hy + r;
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// The icon at one point of the unit square (y down).
Rgba Sample(float x, float y) {
  Rgba colour = kClear;
  const float tile = RoundedBox(x, y, 0.5f, 0.5f, 0.47f, 0.47f, 0.16f);
  // Leaving early keeps the margin and the rounded corners transparent, whatever the later shapes
  // cover.
  if (tile > 0) return colour;
  colour = tile > -0.025f ? kTileEdge : kTile;
  // The stall: a cream front with a dark serving hatch and a wooden counter.
  if (RoundedBox(x, y, 0.46f, 0.60f, 0.30f, 0.22f, 0.02f) <= 0) colour = kStall;
  if (RoundedBox(x, y, 0.46f, 0.56f, 0.20f, 0.09f, 0.01f) <= 0) colour = kTileEdge;
  if (RoundedBox(x, y, 0.46f, 0.69f, 0.33f, 0.04f, 0.015f) <= 0) colour = kCounter;
  // The awning: red and white stripes, scalloped at the bottom.
  if (x >= 0.12f && x <= 0.80f && y >= 0.20f && y <= 0.40f) {
    const float stripe = (x - 0.12f) / (0.68f / 6.0f);
    // At the right edge the division gives about 6, so the cap keeps that point in the last
    // stripe, band 5.
    const int band = std::min(5, static_cast<int>(stripe));
    const float centre = 0.12f + (static_cast<float>(band) + 0.5f) * (0.68f / 6.0f);
    // Each stripe ends in an arc of radius about 0.057, half a stripe's width. At x = 0.30 the
    // band is 1, white, its centre is 0.29 and the cloth reaches down to about 0.396.
    const float scallop = 0.34f + std::sqrt(std::max(0.0f, 0.0032f - (x - centre) * (x - centre)));
    if (y <= scallop) colour = band % 2 == 0 ? kRed : kWhite;
  }
  // A coin in front of the counter's right end.
  const float coin = std::hypot(x - 0.74f, y - 0.74f);
  if (coin <= 0.16f) colour = Over(coin > 0.12f ? kCoinEdge : kCoin, colour);
  // An upright bar on the coin's face, 0.036 wide and kept inside the rim.
  if (coin <= 0.09f && std::abs(x - 0.74f) < 0.018f) colour = kCoinEdge;
  return colour;
}

}  // namespace

FrameImage DrawAppIcon(int size) {
  FrameImage image;
  // A size below 1 returns the image as default-constructed.
  if (size < 1) return image;
  image.width = size;
  image.height = size;
  image.pixels.resize(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  // 4x4 samples per pixel, so small sizes stay smooth.
  constexpr int kSamples = 4;
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const float x = (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamples) /
                          static_cast<float>(size);
          const float y = (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamples) /
                          static_cast<float>(size);
          const Rgba s = Sample(x, y);
          // Weighted by alpha, so transparent samples do not darken an edge. With 8 of 16 samples
          // on the tile's edge colour, red sums to 0.56, and 0.56 / 8 gives back 0.07.
          r += s.r * s.a;
          g += s.g * s.a;
          b += s.b * s.a;
          a += s.a;
        }
      }
      uint8_t* out = &image.pixels[(static_cast<size_t>(py) * static_cast<size_t>(size) +
                                    static_cast<size_t>(px)) * 4];
      auto channel = [](float premultiplied, float alpha) {
        return static_cast<uint8_t>(
            std::lround(std::clamp(alpha > 0 ? premultiplied / alpha : 0.0f, 0.0f, 1.0f) * 255));
      };
      out[0] = channel(r, a);
      out[1] = channel(g, a);
      out[2] = channel(b, a);
      // Alpha is averaged over all 16 samples: 8 covered ones give 127.5, stored as 128.
      out[3] = static_cast<uint8_t>(std::lround(a / (kSamples * kSamples) * 255));
    }
  }
  return image;
}

}  // namespace platform
