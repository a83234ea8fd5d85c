/*
 * Keeps an image's fill fraction within [0, 1].
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

void Image::SetFillAmount(float amount) {
  // A NaN fails both of the clamp's comparisons and would come out unchanged.
  if (std::isnan(amount)) {
    LogError("Image::SetFillAmount: not a number on \"" + GetGameObject().Name() + "\"; using 0");
    amount = 0.0f;
  }
  fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine
