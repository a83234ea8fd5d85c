#include "ui/InGameScreenLayout.h"

#include <cstddef>

#include "content/UpgradeKind.h"
#include <glm/common.hpp>

#include "engine/camera/Display.h"
#include "engine/scene/World.h"

namespace game_ui {

namespace {

using engine::Vec2;

void Place(engine::RectLayout* rect, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position,
           Vec2 size) {
  if (rect == nullptr) return;
  rect->anchorMin = anchorMin;
  rect->anchorMax = anchorMax;
  rect->pivot = pivot;
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
}

}  // namespace

void InGameScreenLayout::Refresh() {
  engine::Display& display = GetWorld().GetSystem<engine::Display>();
  const bool wide = display.Aspect() > 1.0f;
  if ((wide ? 1 : 0) != shape) Apply(wide);
  // Upright the levels' framing is authored for the whole screen, the strip of buttons over
  // the street in front; wide, the column would hide half the stall.
  const engine::RectLayout* area = playArea.Get();
  if (!wide || area == nullptr) {
    display.ResetViewArea();
    return;
  }
  const engine::UiRect rect = area->ScreenRect();
  const Vec2 lo = glm::clamp(rect.min / display.Size(), Vec2(0.0f), Vec2(1.0f));
  const Vec2 hi = glm::clamp(rect.Max() / display.Size(), Vec2(0.0f), Vec2(1.0f));
  // An area squeezed to nothing (a window a few pixels tall) keeps the last one.
  if (hi.x > lo.x && hi.y > lo.y) display.SetViewArea(lo, hi);
}

void InGameScreenLayout::OnDisable() { GetWorld().GetSystem<engine::Display>().ResetViewArea(); }

void InGameScreenLayout::Apply(bool wide) {
  shape = wide ? 1 : 0;
  const float m = kMargin;
  if (wide) {
    // A column on the right, from the bottom margin up to the top strip.
    Place(upgradePanel.Get(), Vec2(1, 0), Vec2(1, 1), Vec2(1, 0.5f),
          Vec2(-m, (m - kTopBarHeight - m) * 0.5f), Vec2(kPanelWidth, -(kTopBarHeight + 2 * m)));
    Place(playArea.Get(), Vec2(0), Vec2(1), Vec2(0, 0.5f), Vec2(0, -kTopBarHeight * 0.5f),
          Vec2(-(kPanelWidth + 2 * m), -kTopBarHeight));
  } else {
    Place(upgradePanel.Get(), Vec2(0, 0), Vec2(1, 0), Vec2(0.5f, 0), Vec2(0, m),
          Vec2(-2 * m, kPanelHeight));
    const float below = kPanelHeight + 2 * m;
    Place(playArea.Get(), Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0, (below - kTopBarHeight) * 0.5f),
          Vec2(0, -(below + kTopBarHeight)));
  }

  // Row r, column c of the kinds' grid three wide. Upright the boost row (the second) is the
  // top one and wide it is the left column, so the hint points at it from the kitchen side;
  // wide, each row reads top to bottom.
  constexpr size_t kColumns = 3;
  const float rows = static_cast<float>((cells.size() + kColumns - 1) / kColumns);
  for (size_t i = 0; i < cells.size(); ++i) {
    const float r = static_cast<float>(i / kColumns);
    const float c = static_cast<float>(i % kColumns);
    Vec2 lo, hi;
    if (wide) {
      lo = Vec2((rows - 1.0f - r) / rows, (2.0f - c) / 3.0f);
      hi = Vec2((rows - r) / rows, (3.0f - c) / 3.0f);
    } else {
      lo = Vec2(c / 3.0f, r / rows);
      hi = Vec2((c + 1.0f) / 3.0f, (r + 1.0f) / rows);
    }
    Place(cells[i].Get(), lo, hi, Vec2(0.5f), Vec2(0), Vec2(-kCellGap));
  }

  // The hint: a frame round the boost button and an arrow from a bubble in the play area into
  // the card's kitchen side: its left edge wide, its top edge upright.
  engine::RectLayout* boost = cells[static_cast<size_t>(content::UpgradeKind::Popularity)].Get();
  if (boost == nullptr) return;
  const Vec2 lo = boost->anchorMin;
  const Vec2 hi = boost->anchorMax;
  Place(hintFrame.Get(), lo, hi, Vec2(0.5f), Vec2(0), Vec2(12.0f - kCellGap));
  const float tip = kCellGap * 0.5f - 2.0f;  // just inside the card
  constexpr float kArm = 13.0f;              // the chevron's arms reach 2 x kArm back
  constexpr float kShaft = 70.0f;
  if (wide) {
    const Vec2 side(lo.x, (lo.y + hi.y) * 0.5f);  // the middle of the cell's left edge
    Place(hintHead.Get(), side, side, Vec2(0.5f), Vec2(tip, 0), Vec2(0));
    Place(hintHeadLower.Get(), Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(-kArm, -kArm),
          Vec2(38, 12));
    Place(hintShaftAcross.Get(), side, side, Vec2(1, 0.5f), Vec2(tip - 6.0f, 0),
          Vec2(kShaft, 12));
    Place(hintBubble.Get(), side, side, Vec2(1, 0.5f), Vec2(tip - kShaft, 0), Vec2(420, 96));
    if (engine::RectLayout* across = hintShaftAcross.Get()) across->GetGameObject().SetActive(true);
    if (engine::RectLayout* up = hintShaftUp.Get()) up->GetGameObject().SetActive(false);
  } else {
    // Down from a bubble above the panel's left end onto the middle of the card's top.
    const Vec2 top((lo.x + hi.x) * 0.5f, hi.y);
    Place(hintHead.Get(), top, top, Vec2(0.5f), Vec2(0, -tip), Vec2(0));
    Place(hintHeadLower.Get(), Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(kArm, kArm),
          Vec2(38, 12));
    Place(hintShaftUp.Get(), top, top, Vec2(0.5f, 0), Vec2(0, 6.0f - tip), Vec2(12, kShaft));
    Place(hintBubble.Get(), Vec2(lo.x, hi.y), Vec2(lo.x, hi.y), Vec2(0, 0),
          Vec2(0, kShaft - tip), Vec2(420, 96));
    if (engine::RectLayout* up = hintShaftUp.Get()) up->GetGameObject().SetActive(true);
    if (engine::RectLayout* across = hintShaftAcross.Get())
      across->GetGameObject().SetActive(false);
  }
}

}  // namespace game_ui
