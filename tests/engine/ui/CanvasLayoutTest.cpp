// Canvas scaling and rect layout: one authored layout on an upright phone and on a desktop
// window, nesting, and the Transform's moves and scales on top of the layout.
#include <cmath>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/camera/Display.h"
#include "engine/ui/LayoutFrame.h"
#include "support/WorldFixture.h"

namespace {

using engine::Canvas;
using engine::RectLayout;
using engine::UiRect;
using engine::Vec2;

void ExpectRect(const UiRect& actual, Vec2 min, Vec2 size) {
  EXPECT_NEAR(actual.min.x, min.x, 1e-3f);
  EXPECT_NEAR(actual.min.y, min.y, 1e-3f);
  EXPECT_NEAR(actual.size.x, size.x, 1e-3f);
  EXPECT_NEAR(actual.size.y, size.y, 1e-3f);
}

TEST(CanvasScale, MatchesWidthHeightOrABlendInLogSpace) {
  struct Case {
    Vec2 screen;
    float match;
    float expected;
  };
  const Vec2 reference(1080, 1920);
  const std::vector<Case> cases = {
      {{540, 960}, 0.5f, 0.5f},                 // phone with the reference shape: any match
      {{540, 960}, 0.0f, 0.5f},                 //
      {{1920, 1080}, 0.0f, 1920.0f / 1080.0f},  // desktop, keep the width
      {{1920, 1080}, 1.0f, 1080.0f / 1920.0f},  // desktop, keep the height
      {{1920, 1080}, 0.5f, 1.0f},               // the geometric mean of the two
      {{1920, 1080}, 7.0f, 1080.0f / 1920.0f},  // match is clamped
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Canvas::ScaleFor(c.screen, reference, c.match), c.expected, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

// A top bar across the screen, a button at the bottom centre with a label inset in it.
class CanvasLayout : public testing_support::WorldFixture {
 protected:
  CanvasLayout() {
    engine::GameObject& root = canvas.GetGameObject();
    topBar = &world.CreateObject("topBar", &root.GetTransform()).AddComponent<RectLayout>();
    topBar->anchorMin = {0, 1};
    topBar->anchorMax = {1, 1};
    topBar->pivot = {0.5f, 1};
    topBar->sizeDelta = {0, 200};

    button = &world.CreateObject("button", &root.GetTransform()).AddComponent<RectLayout>();
    button->anchorMin = button->anchorMax = {0.5f, 0};
    button->pivot = {0.5f, 0};
    button->anchoredPosition = {0, 100};
    button->sizeDelta = {400, 150};

    engine::GameObject& labelObject =
        world.CreateObject("label", &button->GetGameObject().GetTransform());
    label = &labelObject.AddComponent<RectLayout>();
    label->StretchToParent();
    label->sizeDelta = {-20, -20};
  }

  engine::Display& display = world.GetSystem<engine::Display>();
  Canvas& canvas = ui_test::MakeCanvas(world);  // reference 1080 x 1920, match 0.5
  RectLayout* topBar = nullptr;
  RectLayout* button = nullptr;
  RectLayout* label = nullptr;
};

TEST_F(CanvasLayout, OneLayoutOnAnUprightPhone) {
  display.SetSize({540, 960});
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f);
  EXPECT_EQ(canvas.SizeInUnits(), Vec2(1080, 1920));
  ExpectRect(topBar->ScreenRect(), {0, 860}, {540, 100});
  ExpectRect(button->ScreenRect(), {170, 50}, {200, 75});
  ExpectRect(label->ScreenRect(), {175, 55}, {190, 65});
}

TEST_F(CanvasLayout, TheSameLayoutOnALandscapeDesktopWindow) {
  display.SetSize({1920, 1080});
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
  ExpectRect(topBar->ScreenRect(), {0, 880}, {1920, 200});   // still full width, at the top
  ExpectRect(button->ScreenRect(), {760, 100}, {400, 150});  // still bottom centre
  ExpectRect(label->ScreenRect(), {770, 110}, {380, 130});

  canvas.SetMatchWidthOrHeight(1.0f);  // keep the reference height: everything shrinks
  const float scale = 1080.0f / 1920.0f;
  ExpectRect(button->ScreenRect(), {960 - 200 * scale, 100 * scale}, Vec2(400, 150) * scale);
}

TEST_F(CanvasLayout, TheTransformMovesAndScalesTheRectAboutItsPivot) {
  display.SetSize({1920, 1080});
  engine::Transform& transform = button->GetTransform();
  transform.SetLocalScale({2, 2, 1});
  // The pivot sits at the bottom centre: the bottom edge stays, the label grows along.
  ExpectRect(button->ScreenRect(), {560, 100}, {800, 300});
  ExpectRect(label->ScreenRect(), {580, 120}, {760, 260});

  transform.SetLocalScale({1, 1, 1});
  transform.SetLocalPosition({30, -40, 0});  // an offset on top of the authored position
  ExpectRect(button->ScreenRect(), {790, 60}, {400, 150});
  ExpectRect(label->ScreenRect(), {800, 70}, {380, 130});
  EXPECT_EQ(button->anchoredPosition, Vec2(0, 100));
}

TEST_F(CanvasLayout, ObjectsWithoutALayoutFillTheirParent) {
  display.SetSize({1920, 1080});
  engine::GameObject& group = world.CreateObject("group", &button->GetGameObject().GetTransform());
  engine::GameObject& icon = world.CreateObject("icon", &group.GetTransform());
  auto& iconLayout = icon.AddComponent<RectLayout>();
  iconLayout.StretchToParent();
  ExpectRect(iconLayout.ScreenRect(), {760, 100}, {400, 150});
  group.GetTransform().SetLocalScale({0.5f, 0.5f, 1});  // about the parent rect's centre
  ExpectRect(iconLayout.ScreenRect(), {860, 137.5f}, {200, 75});
}

TEST_F(CanvasLayout, AnchorsSpreadWithTheParentAndNestedCanvasesArePlainObjects) {
  display.SetSize({1920, 1080});
  engine::GameObject& inner = world.CreateObject("inner", &canvas.GetGameObject().GetTransform());
  auto& innerLayout = inner.AddComponent<RectLayout>();
  innerLayout.anchorMin = {0.25f, 0.5f};
  innerLayout.anchorMax = {0.75f, 1.0f};
  innerLayout.pivot = {0, 0};
  innerLayout.sizeDelta = {0, 0};
  inner.AddComponent<Canvas>();
  ExpectRect(innerLayout.ScreenRect(), {480, 540}, {960, 540});
  EXPECT_EQ(innerLayout.RootCanvas(), &canvas);
}

TEST_F(CanvasLayout, AnObjectOutsideEveryCanvasHasNoRect) {
  auto& stray = world.CreateObject("stray").AddComponent<RectLayout>();
  EXPECT_EQ(stray.RootCanvas(), nullptr);
  EXPECT_EQ(stray.ScreenRect(), UiRect{});
  EXPECT_FALSE(engine::LayoutFrame::Of(stray.GetGameObject()).has_value());
}

TEST_F(CanvasLayout, RefusesAReferenceResolutionThatCannotScale) {
  canvas.SetReferenceResolution({0, 1920});
  canvas.SetMatchWidthOrHeight(std::nanf(""));
  EXPECT_EQ(canvas.ReferenceResolution(), Canvas::kDefaultReferenceResolution);
  EXPECT_EQ(canvas.MatchWidthOrHeight(), 0.5f);
  EXPECT_EQ(log.Errors().size(), 2u);
}

}  // namespace
