/*
 * Each frame moves a fraction from 0 to 1 and shows the value that far between start and target. A
 * fraction of 1 means idle, so Setup writes 1 and a new target writes 0.
 */
#include "ui/CoinCount.h"

#include <algorithm>

#include "engine/core/NumberText.h"
#include "engine/scene/World.h"

namespace game_ui {

void CoinCount::Setup(int32_t coinCount) {
  startValue = targetValue = currentValue = coinCount;
  updateStep = 1.0f;
  SetText(engine::FormatNumber(coinCount));
}

void CoinCount::UpdateCoinCount(int32_t coinCount) {
  // The same target keeps the running fraction: only the start moves to what is shown.
  if (coinCount != targetValue) updateStep = 0.0f;
  startValue = currentValue;
  targetValue = coinCount;
}

void CoinCount::Update() {
  if (updateStep >= 1.0f) return;
  const float delta = GetWorld().GetTime().DeltaTime();
  updateStep =
      updateDuration > 0.0f ? std::clamp(updateStep + delta / updateDuration, 0.0f, 1.0f) : 1.0f;
  // From 100 to 200 with the default 0.5 seconds, 0.25 seconds gives a step of 0.5 and shows 150.
  const float value =
      static_cast<float>(startValue) + static_cast<float>(targetValue - startValue) * updateStep;
  currentValue = static_cast<int32_t>(value);  // truncation toward zero
  SetText(engine::FormatNumber(currentValue));
}

void CoinCount::SetText(const std::string& newText) {
  if (engine::Text* label = coinText.Get()) label->text = newText;
}

}  // namespace game_ui
