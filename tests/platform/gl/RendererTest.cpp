// The GL renderer in a real (hidden) context: what shows on screen, and what it cost.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GlTestContext.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Display.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/Renderer.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/gl/Shaders.h"
#include "support/WorldFixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using platform::gl::Renderer;

// The GL context, the world's display, the UI canvas and most read-backs share these two numbers,
// so one UI unit is one pixel and a screen point maps straight to a byte offset in the frame.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct Rgba {
  int r, g, b, a;
  // Adds up the differences in red, green and blue and ignores alpha, so the result runs from 0 to
  // 765. For (200, 10, 0) against (190, 30, 5) it is 10 + 20 + 5 = 35.
  int Distance(const Rgba& o) const {
    return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b);
  }
};

const Rgba kSky{static_cast<int>(platform::gl::kSkyColor.r * 255.0f + 0.5f),
                static_cast<int>(platform::gl::kSkyColor.g * 255.0f + 0.5f),
                static_cast<int>(platform::gl::kSkyColor.b * 255.0f + 0.5f), 255};

class RendererTest : public testing_support::WorldFixture {
 protected:
  // The order matters: the context must be open before the renderer can create its GL objects. A
  // machine that cannot open one skips the test, while a renderer that cannot be created there
  // fails it; either way the test body does not run.
  void SetUp() override {
    std::string why;
    if (!context.Open(kWidth, kHeight, &why)) GTEST_SKIP() << why;
    std::string error;
    renderer = Renderer::Create({}, &error);
    ASSERT_NE(renderer, nullptr) << error;
    // The display gets the size of the rendered frame, so points the engine measures on screen can
    // index the pixels read back.
    world.GetSystem<engine::Display>().SetSize(Vec2(kWidth, kHeight));
  }

  // The position is set before LookAt, because the direction to the target depends on where the
  // camera stands.
  engine::Camera& AddCamera(Vec3 position, Vec3 target) {
    engine::GameObject& object = world.CreateObject("Camera");
    auto& camera = object.AddComponent<engine::Camera>();
    camera.SetMainTag(true);
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().LookAt(target);
    return camera;
  }

  engine::GameObject& AddMesh(engine::PrimitiveMesh mesh, const engine::SharedMaterial& material,
                              Vec3 position) {
    engine::GameObject& object = world.CreateObject("Mesh");
    object.GetTransform().SetLocalPosition(position);
    object.AddComponent<engine::MeshRenderer>(mesh, material);
    return object;
  }

  // A canvas whose units are the screen's pixels.
  engine::Transform& AddCanvas() {
    engine::GameObject& object = world.CreateObject("Canvas");
    object.AddComponent<engine::Canvas>().SetReferenceResolution(Vec2(kWidth, kHeight));
    return object.GetTransform();
  }

  // A UI element whose rect's bottom-left corner sits at `min` screen pixels.
  engine::GameObject& AddUi(engine::Transform& canvas, Vec2 min, Vec2 size) {
    engine::GameObject& object = world.CreateObject("Ui", &canvas);
    auto& layout = object.AddComponent<engine::RectLayout>();
    layout.anchorMin = layout.anchorMax = layout.pivot = Vec2(0.0f);
    layout.anchoredPosition = min;
    layout.sizeDelta = size;
    return object;
  }

  // Runs one world frame, renders it and replaces pixels with the result, so At must come after
  // Draw and sees only the latest picture. The size check, four bytes for each of 540 x 960
  // pixels, is what At's indexing relies on.
  void Draw() {
    RunFrames(1);
    renderer->Render(world, kWidth, kHeight);
    pixels = renderer->ReadPixels(kWidth, kHeight);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight * 4));
  }

  // The pixel at a screen point (origin bottom-left, y up, as the engine measures).
  Rgba At(Vec2 screen) const {
    const int x = static_cast<int>(screen.x);
    // The first row in the buffer is the top of the picture, so y is flipped. Screen point (5,
    // 955) is row 960 - 1 - 955 = 4, and its red byte is at (4 * 540 + 5) * 4 = 8660. Points must
    // lie inside the frame, since nothing here clamps them.
    const int row = kHeight - 1 - static_cast<int>(screen.y);
    const size_t i = (static_cast<size_t>(row) * kWidth + static_cast<size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  }
  // Only x and y of the projected point are kept, so this reads whatever is drawn in front at that
  // pixel, even if the world point itself is hidden.
  Rgba AtWorld(const engine::Camera& camera, Vec3 point) const {
    return At(Vec2(camera.WorldToScreenPoint(point)));
  }

  // Declared before the renderer because members are destroyed in reverse order: the renderer goes
  // first, while its context still exists.
  testing_support::GlTestContext context;
  std::unique_ptr<Renderer> renderer;
  std::vector<uint8_t> pixels;
};

// The camera stands to the right of the box, above it and on its -z side, so exactly the top, the
// -z face and the +x face are turned towards it.
TEST_F(RendererTest, ALitBoxShowsWhereTheCameraLooksWithDistinctFaces) {
  const auto& camera = AddCamera(Vec3(2.0f, 3.0f, -4.0f), Vec3(0.0f, 0.5f, 0.0f));
  AddMesh(engine::PrimitiveMesh::Box,
          engine::Material::Create("Grey", engine::Color(0.8f, 0.8f, 0.8f)),
          Vec3(0.0f, 0.5f, 0.0f));
  Draw();

  // The box is one unit wide and centred at y 0.5, so these three points are the centres of the
  // visible faces, well away from edges where two shades could blend.
  const Rgba top = AtWorld(camera, Vec3(0.0f, 1.0f, 0.0f));
  const Rgba front = AtWorld(camera, Vec3(0.0f, 0.5f, -0.5f));
  const Rgba side = AtWorld(camera, Vec3(0.5f, 0.5f, 0.0f));
  for (const Rgba& face : {top, front, side}) EXPECT_GT(face.Distance(kSky), 60);
  // Three faces turned three ways to the light: three shades a player tells apart.
  EXPECT_GT(top.Distance(front), 30);
  EXPECT_GT(front.Distance(side), 30);
  EXPECT_GT(top.Distance(side), 30);
  // Far from the box there is only sky.
  EXPECT_LE(At(Vec2(5.0f, kHeight - 5.0f)).Distance(kSky), 3);
}

// The quad's front faces -z: a camera at z -3 sees it, and one at z 3 looks at its back and finds
// only sky.
TEST_F(RendererTest, AQuadShowsItsFrontAndHidesItsBack) {
  struct Case {
    float cameraZ;
    bool visible;
  };
  for (const Case c : {Case{-3.0f, true}, Case{3.0f, false}}) {
    SCOPED_TRACE(testing::Message() << "camera at z " << c.cameraZ);
    engine::Camera& camera = AddCamera(Vec3(0.0f, 0.0f, c.cameraZ), Vec3(0.0f));
    engine::GameObject& quad = AddMesh(
        engine::PrimitiveMesh::Quad,
        engine::Material::Create("Sign", engine::Color::FromHex(0xCC2222), false), Vec3(0.0f));
    Draw();
    const Rgba centre = At(Vec2(kWidth / 2, kHeight / 2));
    // Comparing the two booleans lets one line check both cases: the centre must differ from the
    // sky exactly when the quad should be visible.
    EXPECT_EQ(centre.Distance(kSky) > 60, c.visible);
    // The next pass adds its own main camera and quad, so the old pair must go first. A quad left
    // behind would still be in the scene when the other side is checked.
    world.Destroy(&quad);
    world.Destroy(&camera.GetGameObject());
    RunFrames(1);
  }
}

TEST_F(RendererTest, OneDrawCallPerMeshAndMaterialPlusOneForShadows) {
  AddCamera(Vec3(0.0f, 8.0f, -12.0f), Vec3(0.0f));
  // Both materials are created once and shared. Instances are grouped by mesh and material, so the
  // floor, also a wooden box, joins the ten boxes in one call.
  const auto wood = engine::Material::Create("Wood", engine::Color::FromHex(0x996633));
  const auto paint = engine::Material::Create("Paint", engine::Color::FromHex(0x3366CC));
  for (int i = 0; i < 10; ++i) {
    AddMesh(engine::PrimitiveMesh::Box, wood, Vec3(static_cast<float>(i) - 5.0f, 0.5f, 0.0f));
  }
  for (int i = 0; i < 3; ++i) {
    AddMesh(engine::PrimitiveMesh::Sphere, paint, Vec3(static_cast<float>(i), 0.5f, 2.0f));
  }
  // The floor sits below the ground line: it gets no shadow of its own.
  AddMesh(engine::PrimitiveMesh::Box, wood, Vec3(0.0f, -0.5f, 0.0f))
      .GetTransform()
      .SetLocalScale(Vec3(20.0f, 1.0f, 20.0f));
  Draw();

  // Triangle counts come from the mesh data, so a finer or coarser sphere does not upset the
  // totals below.
  const int boxTriangles =
      static_cast<int>(engine::GetPrimitiveMeshData(engine::PrimitiveMesh::Box).TriangleCount());
  const int sphereTriangles =
      static_cast<int>(engine::GetPrimitiveMeshData(engine::PrimitiveMesh::Sphere).TriangleCount());
  const platform::gl::FrameStats stats = renderer->LastFrameStats();
  EXPECT_EQ(stats.drawCalls, 3);  // boxes (floor included), spheres, shadows
  // Eleven boxes with the floor, three spheres, and a shadow for the ten boxes and three spheres
  // that stand above the ground: 27 in all. In the triangle total a shadow counts as two.
  EXPECT_EQ(stats.instances, 11 + 3 + 13);
  EXPECT_EQ(stats.triangles, 11 * boxTriangles + 3 * sphereTriangles + 13 * 2);
}

// The box spans y 1 to 2. The line from the camera to the origin is only 0.25 high where it passes
// the box's near face, so the view of the ground point is clear. No floor is drawn, so the shadow
// blends over sky colour.
TEST_F(RendererTest, ABoxAboveTheGroundDarkensTheGroundUnderIt) {
  const auto& camera = AddCamera(Vec3(0.0f, 3.0f, -6.0f), Vec3(0.0f));
  AddMesh(engine::PrimitiveMesh::Box, engine::Material::Default(), Vec3(0.0f, 1.5f, 0.0f));
  Draw();
  // The camera sees under the box to the ground point below its centre: sky, shadowed.
  const Rgba ground = AtWorld(camera, Vec3(0.0f));
  EXPECT_LT(ground.r, kSky.r - 15);
  EXPECT_LT(ground.b, kSky.b - 15);
  // Well outside the blob the sky is untouched.
  EXPECT_LE(AtWorld(camera, Vec3(2.0f, 0.0f, 0.0f)).Distance(kSky), 3);
}

// The image covers x 100 to 300 and y 700 to 800. Half of it is 100 x 100 pixels, on the left of x
// 200 or on the right, depending on the origin.
TEST_F(RendererTest, AHorizontalFillOfHalfCoversHalfTheImage) {
  struct Case {
    engine::HorizontalFillOrigin origin;
    bool leftShown;
  };
  engine::Transform& canvas = AddCanvas();
  // High on the screen, so a picture read back upside down would miss it.
  const Vec2 min(100.0f, 700.0f);
  const Vec2 size(200.0f, 100.0f);
  for (const Case c : {Case{engine::HorizontalFillOrigin::Left, true},
                       Case{engine::HorizontalFillOrigin::Right, false}}) {
    SCOPED_TRACE(c.leftShown ? "from the left" : "from the right");
    engine::GameObject& object = AddUi(canvas, min, size);
    auto& image = object.AddComponent<engine::Image>();
    image.color = Vec4(1.0f, 0.0f, 0.0f, 1.0f);
    image.fillMethod = engine::ImageFill::Horizontal;
    image.horizontalOrigin = c.origin;
    image.SetFillAmount(0.5f);
    Draw();

    int red = 0;
    int redOnLeft = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const Rgba p = At(Vec2(x, y));
        // Near-pure red only, so sky and blended edge pixels are not counted.
        if (p.r > 240 && p.g < 15 && p.b < 15) {
          ++red;
          if (x < min.x + size.x * 0.5f) ++redOnLeft;
        }
      }
    }
    // The tolerance of 200 pixels is two columns of the 100-pixel-high image, which leaves room
    // for rounding at the edges.
    EXPECT_NEAR(red, 100 * 100, 200);
    // The counts match only if no red lies right of the middle. Filling from the left gives about
    // 10000 of 10000, filling from the right 0 of 10000.
    EXPECT_EQ(redOnLeft == red, c.leftShown);
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 1);  // one canvas, one call
    world.Destroy(&object);
    RunFrames(1);
  }
}

TEST_F(RendererTest, TextInksOnlyInsideItsRectAndOnTheAlignedSide) {
  engine::Transform& canvas = AddCanvas();
  const Vec2 min(40.0f, 400.0f);
  const Vec2 size(460.0f, 80.0f);
  engine::GameObject& object = AddUi(canvas, min, size);
  auto& text = object.AddComponent<engine::Text>();
  text.text = "Order up!";
  text.SetFontSize(32.0f);
  text.color = Vec4(0.0f, 0.0f, 0.0f, 1.0f);
  text.alignment = engine::TextAlignment::Left;
  Draw();

  int inked = 0;
  int solid = 0;
  int outside = 0;
  int rightHalf = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Rgba p = At(Vec2(x, y));
      if (p.Distance(kSky) < 30) continue;
      // The bounds are half open: the rect owns pixels x 40 to 499 and y 400 to 479, and ink one
      // pixel beyond counts as outside.
      const bool in = x >= min.x && x < min.x + size.x && y >= min.y && y < min.y + size.y;
      if (!in) ++outside;
      ++inked;
      if (p.r + p.g + p.b < 60) ++solid;
      // The middle of the rect is 40 + 460 / 2 = 270.
      if (x > min.x + size.x * 0.5f) ++rightHalf;
    }
  }
  // Without a minimum of ink, the two zero checks below would also pass on a blank screen.
  EXPECT_GT(inked, 300);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(rightHalf, 0);  // left aligned, and the line is shorter than half the rect
  // Crisp glyphs have fully covered pixels in their stems, not only grey edges.
  EXPECT_GT(solid, inked / 4);
}

TEST_F(RendererTest, BadSizesDrawAndReadNothingWithAnErrorLine) {
  renderer->Render(world, 0, kHeight);
  // Checked before the ReadPixels call below, which can add an error line of its own.
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(renderer->LastFrameStats().drawCalls, 0);
  EXPECT_TRUE(renderer->ReadPixels(kWidth, kHeight).empty());  // nothing rendered yet

  renderer->Render(world, kWidth, kHeight);
  // Clears the earlier errors so that the count of two below belongs to the two refused reads
  // alone: one column too many, and a negative height.
  log.Clear();
  EXPECT_TRUE(renderer->ReadPixels(kWidth + 1, kHeight).empty());
  EXPECT_TRUE(renderer->ReadPixels(kWidth, -1).empty());
  EXPECT_EQ(log.Errors().size(), 2u);
  // A read smaller than the rendered frame is allowed, and returns only the bytes asked for.
  EXPECT_EQ(renderer->ReadPixels(10, 10).size(), 10u * 10u * 4u);
}

TEST_F(RendererTest, AMissingFontFailsCreateNamingTheFile) {
  std::string error;
  platform::gl::RendererOptions options;
  options.fontPath = "/no/such/dir/Missing.ttf";
  EXPECT_EQ(Renderer::Create(options, &error), nullptr);
  EXPECT_NE(error.find("/no/such/dir/Missing.ttf"), std::string::npos) << error;
}

TEST_F(RendererTest, ShadersCompileForWebGl2AndReportErrorsWithTheLog) {
  using platform::gl::ShaderDialect;
  using platform::gl::ShaderProgram;
  namespace shaders = platform::gl::shaders;
  const std::array<std::array<const char*, 2>, 4> bodies = {{
      {shaders::kMeshVertex, shaders::kMeshFragment},
      {shaders::kShadowVertex, shaders::kShadowFragment},
      {shaders::kParticleVertex, shaders::kParticleFragment},
      {shaders::kUiVertex, shaders::kUiFragment},
  }};
  for (const auto& [vertex, fragment] : bodies) {
    ShaderProgram program;
    std::string error;
    EXPECT_TRUE(program.Build("es", vertex, fragment, &error, ShaderDialect::Es300)) << error;
  }
  ShaderProgram broken;
  std::string error;
  // The fragment shader is a working one, so the failure can only come from the vertex source. The
  // message must carry the program's name, the stage and the compiler's own mention of the unknown
  // identifier.
  EXPECT_FALSE(broken.Build("broken", "void main() { gl_Position = undefinedThing; }",
                            shaders::kUiFragment, &error));
  EXPECT_NE(error.find("broken: vertex shader"), std::string::npos) << error;
  EXPECT_NE(error.find("undefinedThing"), std::string::npos) << error;
}

}  // namespace
