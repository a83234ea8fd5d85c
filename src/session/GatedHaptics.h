#pragma once
// Haptics that ask the player's vibration setting before each impact, so the director calls
// them as it always did and a phone with vibration off stays still.
#include <functional>
#include <utility>

#include "engine/services/Haptics.h"

namespace app {

class GatedHaptics final : public engine::Haptics {
 public:
  GatedHaptics(engine::Haptics& device, std::function<bool()> enabled)
      : device(device), enabled(std::move(enabled)) {}

  void Initialize() override { device.Initialize(); }
  void LightImpact() override {
    if (!enabled || enabled()) device.LightImpact();
  }

 private:
  engine::Haptics& device;
  std::function<bool()> enabled;
};

}  // namespace app
