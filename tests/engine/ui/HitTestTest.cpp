// What a screen point lands on: only active elements that catch input count, and the one
// drawn last (later siblings, children over parents, higher canvases) wins.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/camera/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/WorldFixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using testing::ElementsAre;
using ui_test::MakePanel;

// The reference resolution equals the screen, so canvas units are pixels.
class HitTest : public testing_support::WorldFixture {
 protected:
  // The members below are initialised before this body runs, so the canvas already exists. With
  // 1000 to 1000 the scale is 1, and a panel at {100, 100} of size {200, 200} covers pixels 100 to
  // 300 both ways.
  HitTest() {
    world.GetSystem<engine::Display>().SetSize({1000, 1000});
    canvas.SetReferenceResolution({1000, 1000});
  }
  GameObject& Root() { return canvas.GetGameObject(); }
  // Gives a miss a name too, so a failed expectation prints readable text and no test has to
  // handle the null pointer.
  std::string NameAt(Vec2 point) {
    GameObject* hit = ui.ElementAt(point);
    return hit != nullptr ? hit->Name() : "nothing";
  }

  engine::Canvas& canvas = ui_test::MakeCanvas(world);
  engine::UiSystem& ui = world.GetSystem<engine::UiSystem>();
};

TEST_F(HitTest, OnlyActiveElementsThatCatchInputAreHit) {
  GameObject& panel = MakePanel(world, Root(), "panel", {100, 100}, {200, 200}).GetGameObject();
  engine::Image& ghost = MakePanel(world, Root(), "ghost", {400, 100}, {200, 200});
  ghost.catchesInput = false;
  engine::Image& off = MakePanel(world, Root(), "off", {700, 100}, {200, 200});
  off.SetEnabled(false);
  // Covers 100 to 150 on screen, as its corner is the panel's. The point {110, 110} lies inside it
  // and would report "hidden" if inactive objects counted.
  GameObject& hidden = MakePanel(world, panel, "hidden", {0, 0}, {50, 50}).GetGameObject();
  hidden.SetActive(false);
  GameObject& label =
      ui_test::MakeBox(world, Root(), "label", {100, 500}, {200, 200}).GetGameObject();
  label.AddComponent<engine::Text>().text = "Lvl. 3";

  EXPECT_TRUE(ui.IsOverUi({150, 150}));
  EXPECT_TRUE(ui.IsOverUi({100, 300})) << "edges count";
  EXPECT_EQ(NameAt({110, 110}), "panel") << "inactive child is not hit, its parent is";
  EXPECT_FALSE(ui.IsOverUi({500, 200})) << "an image that does not catch input";
  EXPECT_FALSE(ui.IsOverUi({800, 200})) << "a disabled image";
  EXPECT_FALSE(ui.IsOverUi({150, 600})) << "labels let fingers through by default";
  EXPECT_FALSE(ui.IsOverUi({50, 50})) << "the canvas itself has no image";

  panel.SetActive(false);
  EXPECT_FALSE(ui.IsOverUi({150, 150}));
  panel.SetActive(true);
  // No frame runs between this and the check, so the panel has to drop out at once, not when the
  // object is finally removed.
  world.Destroy(&panel);
  EXPECT_FALSE(ui.IsOverUi({150, 150})) << "being destroyed counts as gone";
}

TEST_F(HitTest, TheElementDrawnLastWins) {
  GameObject& back = MakePanel(world, Root(), "back", {0, 0}, {600, 600}).GetGameObject();
  MakePanel(world, back, "backChild", {100, 100}, {100, 100});
  MakePanel(world, Root(), "front", {300, 300}, {600, 600});

  std::vector<std::string> drawn;
  // Visits elements in drawing order, so the last one containing a point is on top. The canvas is
  // listed as well, although it has no image to hit.
  ui.ForEachElement([&](const engine::UiElement& e) { drawn.push_back(e.object->Name()); });
  EXPECT_THAT(drawn, ElementsAre("canvas", "back", "backChild", "front"));

  EXPECT_EQ(NameAt({50, 50}), "back");
  EXPECT_EQ(NameAt({150, 150}), "backChild") << "a child draws over its parent";
  // {400, 400} lies in both: back covers 0 to 600 and front 300 to 900.
  EXPECT_EQ(NameAt({400, 400}), "front") << "a later sibling draws over an earlier one";

  // A canvas with a higher sort order draws over one made earlier, whatever the order made.
  engine::Canvas& overlay = ui_test::MakeCanvas(world, "overlay");
  overlay.SetReferenceResolution({1000, 1000});
  // Covers 350 to 450, so the same point now lies in three panels on two canvases.
  MakePanel(world, overlay.GetGameObject(), "popup", {350, 350}, {100, 100});
  EXPECT_EQ(NameAt({400, 400}), "popup");
  overlay.SetSortOrder(-1);
  EXPECT_EQ(NameAt({400, 400}), "front");
  overlay.GetGameObject().SetActive(false);
  // Puts the first canvas below the overlay's -1. The popup would win again if the inactive
  // overlay still took part.
  canvas.SetSortOrder(-2);
  EXPECT_EQ(NameAt({400, 400}), "front") << "an inactive canvas is not hit";
}

TEST_F(HitTest, AButtonTakesPressesOnTheImagesBelowIt) {
  GameObject& buttonObject =
      ui_test::MakeBox(world, Root(), "upgrade", {100, 100}, {300, 100}).GetGameObject();
  auto& button = buttonObject.AddComponent<engine::Button>();
  // The button's own object has no image, so a press can reach it only through this child, which
  // covers it entirely.
  MakePanel(world, buttonObject, "face", {0, 0}, {300, 100});
  MakePanel(world, Root(), "elsewhere", {600, 600}, {100, 100});

  EXPECT_EQ(ui.ButtonAt({150, 150}), &button) << "the hit image's parent holds the button";
  EXPECT_EQ(ui.ButtonAt({650, 650}), nullptr);
  EXPECT_EQ(ui.ButtonAt({50, 50}), nullptr);

  // Not being interactable only stops the click. The button still claims the point, whereas a
  // disabled one, as below, is passed over.
  button.interactable = false;
  EXPECT_EQ(ui.ButtonAt({150, 150}), &button) << "a greyed-out button still takes the press";
  button.SetEnabled(false);
  EXPECT_EQ(ui.ButtonAt({150, 150}), nullptr);
}

}  // namespace
