/*
 * Builds the upgrade icons by adding plain rectangles and discs as children of the given box. Each
 * complete icon starts with a round backdrop and puts its art on top, and the two merge icons
 * reuse the hat and grill at a smaller scale with a "2x" label. Nothing is remembered or cleared
 * between calls, so drawing twice into one box leaves two sets of shapes.
 */
#include "ui/UpgradeIcons.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Shadow.h"
#include "ui/InGameWidgets.h"
#include "content/Palette.h"

namespace game_ui::icons {

namespace {

using engine::Vec2;
using widgets::AddDisc;
using widgets::AddShape;
namespace palette = content::palette;

// The disc's full width, which fills the 100-unit box.
constexpr float kBackdrop = 100.0f;

void AddTwoX(engine::Transform& box) {
  // Centred 30 right of and 30 below the middle, so it lies over the lower right of the art; the
  // dark shadow sets the light text off from it.
  engine::RectLayout& rect = widgets::AddRect(box, "TwoX", Vec2(0.5f), Vec2(0.5f), Vec2(0.5f),
                                              Vec2(30, -30), Vec2(64, 44));
  engine::Text& label =
      widgets::AddLabel(rect.GetTransform(), "Label", "2x", 40.0f, palette::kUiTextLight);
  auto& shadow = label.GetGameObject().AddComponent<engine::Shadow>();
  shadow.color = palette::kCharcoal.ToVec4();
  shadow.offset = Vec2(3, -3);
}

}  // namespace

// Scale multiplies offsets and sizes alike, so the proportions hold. At 1 the hat is 68 wide
// (puffs at 17 plus a radius of 17) and runs from y -28 to 42; at 0.9 it is 61.2 by 63.
void DrawChefHat(engine::Transform& box, engine::Color hat, float scale) {
  const float s = scale;
  AddShape(box, "HatBand", Vec2(0, -20) * s, Vec2(50, 16) * s, palette::kMachineMetal);
  AddShape(box, "HatBody", Vec2(0, -3) * s, Vec2(50, 22) * s, hat);
  AddDisc(box, "PuffLeft", Vec2(-17, 12) * s, 34.0f * s, hat);
  AddDisc(box, "PuffRight", Vec2(17, 12) * s, 34.0f * s, hat);
  AddDisc(box, "PuffTop", Vec2(0, 22) * s, 40.0f * s, hat);
  // Pleats, so a white hat reads as a hat and not a blob.
  AddShape(box, "PleatLeft", Vec2(-10, -4) * s, Vec2(4, 18) * s, palette::kMachineMetal);
  AddShape(box, "PleatRight", Vec2(10, -4) * s, Vec2(4, 18) * s, palette::kMachineMetal);
}

void DrawGrillBody(engine::Transform& box, engine::Color body, float scale) {
  const float s = scale;
  // Stacked from the ground up with small overlaps, so no gaps open when scaled: legs reach -21
  // and the body starts at -24, the body reaches 4 and the plate starts at 3, the plate reaches 11
  // and the patties start at 7.
  AddShape(box, "LegLeft", Vec2(-22, -30) * s, Vec2(8, 18) * s, palette::kMachineDark);
  AddShape(box, "LegRight", Vec2(22, -30) * s, Vec2(8, 18) * s, palette::kMachineDark);
  AddShape(box, "Body", Vec2(0, -10) * s, Vec2(64, 28) * s, body);
  AddShape(box, "Knob", Vec2(0, -10) * s, Vec2(12, 12) * s, palette::kMachineAccent);
  AddShape(box, "Plate", Vec2(0, 7) * s, Vec2(74, 8) * s, palette::kMachineChrome);
  AddDisc(box, "PattyLeft", Vec2(-15, 18) * s, 22.0f * s, palette::kStallWoodDark);
  AddDisc(box, "PattyRight", Vec2(15, 18) * s, 22.0f * s, palette::kStallWoodDark);
  // A square turned by 45 degrees stands as a diamond about 11.3 units across.
  AddShape(box, "FlameLeft", Vec2(-15, 34) * s, Vec2(8, 8) * s, palette::kUiAccent, 45.0f);
  AddShape(box, "FlameRight", Vec2(15, 34) * s, Vec2(8, 8) * s, palette::kUiAccent, 45.0f);
}

void DrawStar(engine::Transform& box, engine::Color color, float size) {
  // Two equal squares, one turned by 45 degrees, make eight points. Each reaches about 0.71 of
  // size from the centre: 36.8 for the 52 used by DrawBoost, inside the backdrop's radius of 50.
  AddShape(box, "StarA", Vec2(0), Vec2(size), color);
  AddShape(box, "StarB", Vec2(0), Vec2(size), color, 45.0f);
  AddDisc(box, "StarCentre", Vec2(0), size * 0.55f, palette::kUiAccent);
}

void DrawChef(engine::Transform& box) {
  AddDisc(box, "Backdrop", Vec2(0), kBackdrop, palette::kChefApron);
  DrawChefHat(box, palette::kChef, 1.0f);
}

void DrawGrill(engine::Transform& box) {
  AddDisc(box, "Backdrop", Vec2(0), kBackdrop, palette::kMachineLevel1);
  DrawGrillBody(box, palette::kMachineDark, 1.0f);
}

void DrawIncome(engine::Transform& box) {
  AddDisc(box, "Backdrop", Vec2(0), kBackdrop, palette::kUiButton);
  for (int i = 0; i < 3; ++i) {
    // Gives coin centres at -24, -11 and 2. A coin with its edge covers y - 8 to y + 4.5, or 12.5
    // units, so the step of 13 leaves a thin gap between them.
    const float y = -24.0f + 13.0f * static_cast<float>(i);
    AddShape(box, "CoinEdge", Vec2(-12, y - 2), Vec2(44, 12), palette::kCoinShade);
    AddShape(box, "Coin", Vec2(-12, y), Vec2(44, 9), palette::kCoinGold);
  }
  // An arrow up: the shaft and a chevron.
  AddShape(box, "Shaft", Vec2(24, -4), Vec2(12, 40), palette::kUiTextLight);
  // The bars sit 7 units either side of the shaft's x of 24 and lean inward, so their upper ends
  // meet above it.
  AddShape(box, "HeadLeft", Vec2(17, 16), Vec2(12, 26), palette::kUiTextLight, -45.0f);
  AddShape(box, "HeadRight", Vec2(31, 16), Vec2(12, 26), palette::kUiTextLight, 45.0f);
}

void DrawBoost(engine::Transform& box) {
  AddDisc(box, "Backdrop", Vec2(0), kBackdrop, palette::kCustomerD);
  DrawStar(box, palette::kCoinGold, 52.0f);
}

void DrawMergeChefs(engine::Transform& box) {
  AddDisc(box, "Backdrop", Vec2(0), kBackdrop, palette::kChefLevel2Apron);
  DrawChefHat(box, palette::kChefLevel2, 0.9f);
  AddTwoX(box);
}

void DrawMergeGrills(engine::Transform& box) {
  AddDisc(box, "Backdrop", Vec2(0), kBackdrop, palette::kMachineLevel2);
  // At 0.9 the grill's widest part, the plate, shrinks from 74 to 66.6 units.
  DrawGrillBody(box, palette::kMachineDark, 0.9f);
  AddTwoX(box);
}

}  // namespace game_ui::icons
