// UI geometry, without GL: the fills a player reads as progress must cover what they say.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/gl/UiMesh.h"

namespace {

using engine::UiRect;
using engine::Vec2;
using platform::gl::UiMesh;

float Area(const UiMesh& mesh) {
  float total = 0.0f;
  for (size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
    const Vec2 a = mesh.vertices[i].position;
    const Vec2 b = mesh.vertices[i + 1].position;
    const Vec2 c = mesh.vertices[i + 2].position;
    total += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return total;
}

// Whether p lies in one of the mesh's triangles.
bool Covers(const UiMesh& mesh, Vec2 p) {
  auto side = [](Vec2 a, Vec2 b, Vec2 q) {
    return (b.x - a.x) * (q.y - a.y) - (q.x - a.x) * (b.y - a.y);
  };
  for (size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
    const Vec2 a = mesh.vertices[i].position;
    const Vec2 b = mesh.vertices[i + 1].position;
    const Vec2 c = mesh.vertices[i + 2].position;
    const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    const bool hasNeg = d1 < 0 || d2 < 0 || d3 < 0;
    const bool hasPos = d1 > 0 || d2 > 0 || d3 > 0;
    if (!(hasNeg && hasPos)) return true;
  }
  return false;
}

struct RadialCase {
  float fill;
  float start;  // degrees: 0 right, 90 top, 180 left, 270 bottom
  bool clockwise;
  Vec2 inside;  // relative to the centre of a 200 x 100 rect
  Vec2 outside;
};

TEST(UiMeshTest, RadialFillCoversItsShareOfTheRectFromItsOrigin) {
  const UiRect rect{Vec2(10.0f, 20.0f), Vec2(200.0f, 100.0f)};
  const RadialCase cases[] = {
      {0.25f, 90.0f, true, Vec2(40.0f, 20.0f), Vec2(-40.0f, 20.0f)},   // top, clockwise: top right
      {0.25f, 90.0f, false, Vec2(-40.0f, 20.0f), Vec2(40.0f, 20.0f)},  // counter: top left
      {0.5f, 270.0f, true, Vec2(-40.0f, 10.0f), Vec2(40.0f, 10.0f)},   // bottom, cw: left half
      {0.125f, 0.0f, false, Vec2(90.0f, 20.0f), Vec2(20.0f, 40.0f)},   // right, up to the corner
      {0.9f, 180.0f, true, Vec2(40.0f, -40.0f), Vec2(-95.0f, -2.0f)},  // all but a sliver
      {0.37f, 270.0f, false, Vec2(60.0f, -30.0f), Vec2(-60.0f, -30.0f)},
  };
  for (const RadialCase& c : cases) {
    UiMesh mesh;
    mesh.AddRadial(rect, c.fill, c.start, c.clockwise, engine::Vec4(1.0f));
    SCOPED_TRACE(testing::Message()
                 << "fill " << c.fill << " from " << c.start << (c.clockwise ? " cw" : " ccw"));
    // Equal angles of the square are not equal areas of it, so only fills that end on a
    // corner or an edge midpoint have an exact share; the others are checked by probes.
    if (c.fill == 0.25f || c.fill == 0.5f || c.fill == 0.125f) {
      EXPECT_NEAR(Area(mesh), c.fill * 20000.0f, 1.0f);
    }
    EXPECT_TRUE(Covers(mesh, rect.Center() + c.inside));
    EXPECT_FALSE(Covers(mesh, rect.Center() + c.outside));
  }
}

TEST(UiMeshTest, RadialFillEndsDrawNothingOrEverything) {
  const UiRect rect{Vec2(0.0f), Vec2(50.0f, 80.0f)};
  UiMesh empty;
  empty.AddRadial(rect, 0.0f, 90.0f, true, engine::Vec4(1.0f));
  EXPECT_TRUE(empty.vertices.empty());
  UiMesh full;
  full.AddRadial(rect, 1.0f, 90.0f, true, engine::Vec4(1.0f));
  EXPECT_NEAR(Area(full), 4000.0f, 0.5f);
  UiMesh almost;
  almost.AddRadial(rect, 0.999f, 90.0f, true, engine::Vec4(1.0f));
  EXPECT_NEAR(Area(almost), 4000.0f, 10.0f);
}

}  // namespace
