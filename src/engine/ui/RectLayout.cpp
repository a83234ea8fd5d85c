/*
 * Sets the fields that fill a parent, and answers screen queries through LayoutFrame, afresh at
 * each call.
 */
#include "engine/ui/RectLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutFrame.h"

namespace engine {

void RectLayout::StretchToParent() {
  // The pivot is left alone: it does not change the filled rect, only the point that scaling holds
  // still.
  anchorMin = Vec2(0.0f);
  anchorMax = Vec2(1.0f);
  anchoredPosition = Vec2(0.0f);
  sizeDelta = Vec2(0.0f);
}

UiRect RectLayout::ScreenRect() const {
  const auto frame = LayoutFrame::Of(GetGameObject());
  return frame ? frame->ToScreen() : UiRect{};
}

Canvas* RectLayout::RootCanvas() const { return LayoutFrame::FindRootCanvas(GetGameObject()); }

}  // namespace engine
