#include "ui/InGameScreenLayout.h"

#include <cstddef>

#include "content/UpgradeKind.h"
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
  const bool wide = GetWorld().GetSystem<engine::Display>().Aspect() > 1.0f;
  if ((wide ? 1 : 0) != shape) Apply(wide);
}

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

  // Upright: row r, column c of a grid three wide, as many rows as the kinds need. Wide: the
  // boost row becomes the left column (so the hint can point at it from the kitchen side) and
  // each row reads top to bottom.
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
      lo = Vec2(c / 3.0f, (rows - 1.0f - r) / rows);
      hi = Vec2((c + 1.0f) / 3.0f, (rows - r) / rows);
    }
    Place(cells[i].Get(), lo, hi, Vec2(0.5f), Vec2(0), Vec2(-kCellGap));
  }

  // The hint: a frame round the boost button and an arrow from a bubble into its left side.
  engine::RectLayout* boost = cells[static_cast<size_t>(content::UpgradeKind::Popularity)].Get();
  if (boost == nullptr) return;
  const Vec2 lo = boost->anchorMin;
  const Vec2 hi = boost->anchorMax;
  Place(hintFrame.Get(), lo, hi, Vec2(0.5f), Vec2(0), Vec2(12.0f - kCellGap));
  const Vec2 side(lo.x, (lo.y + hi.y) * 0.5f);  // the middle of the cell's left edge
  const float tip = kCellGap * 0.5f - 2.0f;     // just inside the card
  Place(hintHead.Get(), side, side, Vec2(0.5f), Vec2(tip, 0), Vec2(0));
  if (wide) {
    Place(hintShaftAcross.Get(), side, side, Vec2(1, 0.5f), Vec2(tip - 6.0f, 0), Vec2(70, 12));
    Place(hintBubble.Get(), side, side, Vec2(1, 0.5f), Vec2(tip - 70.0f, 0), Vec2(420, 96));
    if (engine::RectLayout* up = hintShaftUp.Get()) up->GetGameObject().SetActive(false);
  } else {
    // Up the left margin to a bubble above the panel.
    const float x = -m * 0.5f;
    Place(hintShaftAcross.Get(), side, side, Vec2(1, 0.5f), Vec2(tip - 6.0f, 0),
          Vec2(tip - 6.0f - x + 6.0f, 12));
    Place(hintShaftUp.Get(), side, Vec2(side.x, 1), Vec2(0.5f, 0), Vec2(x, -6.0f), Vec2(12, 66));
    if (engine::RectLayout* up = hintShaftUp.Get()) up->GetGameObject().SetActive(true);
    Place(hintBubble.Get(), Vec2(0, 1), Vec2(0, 1), Vec2(0, 0), Vec2(0.0f, 60), Vec2(420, 96));
  }
}

}  // namespace game_ui
