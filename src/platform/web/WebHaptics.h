#pragma once
// Haptics in the browser: the light impact is a short navigator.vibrate where the browser has
// one (not every phone's browser does: then nothing happens). The player's vibration setting
// is asked above this, by whoever wraps it.
#include "engine/services/Haptics.h"

namespace platform::web {

class WebHaptics final : public engine::Haptics {
 public:
  // Long enough to be felt on a phone, short enough to stay a tick.
  static constexpr int kLightImpactMs = 12;

  void Initialize() override {}
  void LightImpact() override;
};

}  // namespace platform::web
