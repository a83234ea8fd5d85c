/*
 * Moves a coin along two straight legs, start to shift point to end, and picks the leg from the
 * coin's age alone. Setup has to follow instantiation, because until then all three points are
 * zero.
 */
#include "ui/Currency.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/ui/RectLayout.h"
#include "ui/ScreenLayout.h"

namespace game_ui {

namespace {

// Quadratic ease-out: quick off the mark, slowing into the end.
float EaseOut(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Halfway through the time the coin has covered 0.5 * 1.5 = 0.75 of the leg.
  return t * (2.0f - t);
}

}  // namespace

engine::Prefab Currency::MakePrefab(float diameter) {
  return engine::Prefab{"Currency", [diameter](engine::GameObject& root) {
                          auto& rect = root.AddComponent<engine::RectLayout>();
                          rect.sizeDelta = engine::Vec2(diameter);
                          layout::AddCoinIcon(root.GetTransform(), "Coin", engine::Vec2(0),
                                              diameter);
                          root.AddComponent<Currency>();
                        }};
}

void Currency::PlaceInParent(engine::GameObject& object, engine::Vec3 position) {
  if (auto* rect = object.GetComponent<engine::RectLayout>()) {
    rect->anchoredPosition = engine::Vec2(position.x, position.y);
  } else {
    object.GetTransform().SetLocalPosition(position);
  }
}

void Currency::Setup(engine::Vec3 startPos, engine::Vec3 shiftOffset, engine::Vec3 targetOffset) {
  startPosition = startPos;
  // Both offsets count from the start, so the end does not depend on how far the coin spread.
  shiftPosition = startPos + shiftOffset;
  endPosition = startPos + targetOffset;
}

void Currency::Update() {
  lifetime += GetWorld().GetTime().DeltaTime();
  if (lifetime < spreadPhaseDuration) {
    PlaceInParent(GetGameObject(), startPosition + (shiftPosition - startPosition) *
                                                       EaseOut(lifetime / spreadPhaseDuration));
  } else if (lifetime < spreadPhaseDuration + pullPhaseDuration) {
    // With the default durations, an age of 1.3 is 0.3 / 0.6 = 0.5 into this leg, eased to 0.75.
    PlaceInParent(GetGameObject(), shiftPosition + (endPosition - shiftPosition) *
                                                       EaseOut((lifetime - spreadPhaseDuration) /
                                                               pullPhaseDuration));
  } else {
    GetWorld().Destroy(&GetGameObject());
  }
}

}  // namespace game_ui
