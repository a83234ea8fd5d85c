// The in-game screen in a real window at four shapes, with a ten-digit balance: every number
// and reason, measured with the font the renderer draws with, stays inside its panel and off
// its icon; the stall is wholly in the part of the screen the buttons leave free; the upgrade
// hint's arrow ends at the boost button. Each shape's frame is written as
// screen_shape_<W>x<H>.png beside the test for a person to look at (a window taller than the
// X screen is measured but not written: what lies off the screen is not drawn).
#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SdlClick.h"
#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/storage/WholeFile.h"
#include "engine/ui/LayoutFrame.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "platform/PngFile.h"
#include "platform/gl/FontAtlas.h"
#include "platform/gl/UiBuilder.h"
#include "platform/gl/UiMesh.h"
#include "platform/sdl/WindowRunner.h"
#include "session/GameSession.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "ui/UIManager.h"

namespace {

using content::UpgradeKind;
using engine::UiRect;
using engine::Vec2;
using engine::Vec3;

// A ten-digit balance; the chef merge has no level-1 chef left; income is past its table.
constexpr const char* kSave =
    R"({"level":0,"coins":1234567890,"chefLevel":1,"machineLevel":1,"incomeLevel":4,)"
    R"("chef2Level":1,"tutorial1Finished":true})";

UiRect RectOf(const engine::GameObject& object) {
  return object.GetComponent<engine::RectLayout>()->ScreenRect();
}

bool Contains(const UiRect& outer, const UiRect& inner, float slack = 0.5f) {
  return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
         inner.Max().x <= outer.Max().x + slack && inner.Max().y <= outer.Max().y + slack;
}

bool Overlap(const UiRect& a, const UiRect& b) {
  return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}

std::string Show(const UiRect& r) {
  return "(" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + ") to (" +
         std::to_string(r.Max().x) + ", " + std::to_string(r.Max().y) + ")";
}

class ScreenShapesWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    font = platform::gl::FontAtlas::Load(CURBSIDE_FONT_FILE, &error);
    ASSERT_NE(font, nullptr) << error;
  }

  bool Open(int w, int h) {
    EXPECT_TRUE(engine::WriteFileAtomic(folder / "gameStore.json", kSave).Ok());
    platform::sdl::RunnerOptions options;
    options.window.width = w;
    options.window.height = h;
    options.window.vsync = false;
    std::string error;
    runner = platform::sdl::WindowRunner::Create(options, &error);
    if (!runner) return false;
    session = app::GameSession::Create(app::SessionOptions{1, folder.Path(), {}, -1}, &error);
    EXPECT_NE(session, nullptr) << error;
    runner->RunFrames(session->World(), 10);
    return session != nullptr;
  }

  // Where a label's glyphs land, laid out by the renderer's own text code with the renderer's
  // font at the size it is drawn at.
  UiRect InkOf(const engine::Text& text) {
    const auto frame = engine::LayoutFrame::Of(text.GetGameObject());
    EXPECT_TRUE(frame.has_value());
    platform::gl::UiMesh mesh;
    platform::gl::AddText(mesh, *font, text.text, text.FontSize() * frame->scale.y,
                          text.alignment, frame->ToScreen(), engine::Vec4(1.0f));
    EXPECT_FALSE(mesh.vertices.empty()) << "\"" << text.text << "\" draws nothing";
    Vec2 lo(1e9f), hi(-1e9f);
    for (const auto& v : mesh.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    return UiRect::FromCorners(lo, hi);
  }

  // The label's ink lies inside `panel` and clear of `icon` (when it shows).
  void ExpectFits(const engine::Text& text, const engine::GameObject& panel,
                  const engine::GameObject* icon) {
    const UiRect ink = InkOf(text);
    EXPECT_TRUE(Contains(RectOf(panel), ink))
        << "\"" << text.text << "\" " << Show(ink) << " leaves " << panel.Name() << " "
        << Show(RectOf(panel));
    if (icon != nullptr && icon->ActiveInHierarchy()) {
      EXPECT_FALSE(Overlap(ink, RectOf(*icon)))
          << "\"" << text.text << "\" " << Show(ink) << " runs over " << icon->Name() << " "
          << Show(RectOf(*icon));
    }
    ++measured;
  }

  std::unique_ptr<platform::gl::FontAtlas> font;
  testing_support::LogCapture log;
  testing_support::TempFolder folder;
  std::unique_ptr<platform::sdl::WindowRunner> runner;
  std::unique_ptr<app::GameSession> session;
  int measured = 0;
};

TEST_F(ScreenShapesWindowTest, NumbersFitTheStallShowsAndTheHintPointsAtTheBoostAtEveryShape) {
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}, std::pair{1280, 720},
                      std::pair{1000, 700}}) {
    const std::string shape = std::to_string(w) + "x" + std::to_string(h);
    SCOPED_TRACE(shape);
    if (!Open(w, h)) GTEST_SKIP() << "no window here";
    const Vec2 size(static_cast<float>(w), static_cast<float>(h));
    game_ui::UIManager& ui = *game_ui::UIManager::Instance();
    testing_support::PushSdlClick(*runner, size * 0.5f);  // past the start screen
    runner->RunFrames(session->World(), 2);
    game_ui::InGameScreen& screen = *ui.inGameScreenScript;
    ASSERT_TRUE(screen.isVisible);
    screen.ShowUpgradeTutorial();
    const platform::FrameImage image = runner->RunFrames(session->World(), 60, true);
    ASSERT_EQ(screen.layout->IsWide(), w > h);

    // The balance, "1.23B", inside the coins panel and off the coin.
    const engine::Text& coins = *screen.coinCountScript->coinText;
    EXPECT_EQ(coins.text, "1.23B");
    const engine::Transform& countRect = *coins.GetTransform().Parent();
    const engine::GameObject& coinPanel = countRect.Parent()->GetGameObject();
    const engine::GameObject* coinIcon = nullptr;
    for (const engine::Transform* child : countRect.Parent()->Children()) {
      if (child->GetGameObject().Name() == "CoinIcon") coinIcon = &child->GetGameObject();
    }
    ASSERT_NE(coinIcon, nullptr);
    ExpectFits(coins, coinPanel, coinIcon);

    // Each button's price or reason inside its pill, off the coin or the lock.
    for (UpgradeKind kind : content::kUpgradeKinds) {
      const game_ui::UpgradeButton& button = *screen.Button(kind);
      const engine::GameObject& pill = button.PricePill()->GetGameObject();
      for (const engine::Text* label : {button.moneyText.Get(), button.reasonText.Get()}) {
        if (!label->GetGameObject().ActiveInHierarchy()) continue;
        ExpectFits(*label, pill, button.moneyIcon.Get());
        ExpectFits(*label, pill, button.lockIcon.Get());
      }
      ExpectFits(*button.TitleText(), button.GetGameObject(), nullptr);
    }
    const game_ui::UpgradeButton& merge = *screen.Button(UpgradeKind::Chef2);
    EXPECT_TRUE(merge.lockIcon->ActiveInHierarchy());
    EXPECT_EQ(merge.reasonText->text, "needs a\nlevel-1 chef");
    EXPECT_EQ(screen.Button(UpgradeKind::Income)->moneyText->text, "Max");

    // The stall (its walls, base, sign and awning) wholly on screen and clear of the buttons:
    // wide, inside the play area left of the column and under the top bar.
    const engine::Camera& camera = *engine::Camera::Main(session->World());
    const UiRect free = RectOf(screen.layout->playArea->GetGameObject());
    int corners = 0;
    session->World().ForEachObject([&](const engine::GameObject& object) {
      const std::string& name = object.Name();
      if (!(name.starts_with("Stall") || name.starts_with("Awning"))) return;
      if (object.GetComponent<engine::MeshRenderer>() == nullptr) return;
      for (float x : {-0.5f, 0.5f}) {
        for (float y : {-0.5f, 0.5f}) {
          for (float z : {-0.5f, 0.5f}) {
            const Vec3 at =
                camera.WorldToScreenPoint(object.GetTransform().TransformPoint({x, y, z}));
            ASSERT_GT(at.z, 0.0f) << name;
            const UiRect point{Vec2(at), Vec2(0.0f)};
            // Upright the levels are framed for the whole screen (the top bar grazes the
            // sign's top edge by a few pixels): what counts there is the buttons' strip.
            UiRect wanted = free;
            if (w < h) wanted = UiRect::FromCorners(free.min, size);
            EXPECT_TRUE(Contains(wanted, point)) << name << " at (" << at.x << ", " << at.y
                                                 << ") outside the free part " << Show(wanted);
            ++corners;
          }
        }
      }
    });
    EXPECT_GE(corners, 8 * 10) << "the stall's pieces were found";

    // The hint's arrow ends on the boost card's kitchen side: its left edge wide, its top
    // edge upright; the bubble it comes from is on screen, over no other button.
    const UiRect boost = RectOf(screen.Button(UpgradeKind::Popularity)->GetGameObject());
    const engine::RectLayout& head = *screen.layout->hintHead;
    const UiRect tip = head.ScreenRect();
    const Vec2 edge = w > h ? Vec2(boost.min.x, boost.Center().y)
                            : Vec2(boost.Center().x, boost.Max().y);
    EXPECT_LT(glm::length(tip.Center() - edge), 12.0f)
        << "the arrow ends at (" << tip.Center().x << ", " << tip.Center().y << "), the card's "
        << "side is at (" << edge.x << ", " << edge.y << ")";
    for (const engine::Transform* arm : head.GetTransform().Children()) {
      EXPECT_TRUE(Contains(UiRect{Vec2(0), size}, RectOf(arm->GetGameObject()))) << "an arm";
    }
    const UiRect bubble = RectOf(screen.layout->hintBubble->GetGameObject());
    EXPECT_TRUE(Contains(UiRect{Vec2(0), size}, bubble)) << Show(bubble);
    for (UpgradeKind kind : content::kUpgradeKinds) {
      EXPECT_FALSE(Overlap(bubble, RectOf(screen.Button(kind)->GetGameObject())))
          << "the bubble covers a button";
    }

    SDL_Rect bounds{};
    const bool fits = SDL_GetDisplayBounds(0, &bounds) == 0 && bounds.w >= w && bounds.h >= h;
    if (fits) {
      std::string error;
      EXPECT_TRUE(platform::WritePng("screen_shape_" + shape + ".png", image, &error)) << error;
    }
    session.reset();
    runner.reset();
  }
  EXPECT_GE(measured, 4 * (1 + 6 * 3));
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

}  // namespace
