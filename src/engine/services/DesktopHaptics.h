#pragma once
// Haptics on a machine that cannot vibrate: every call is counted, for tests, and logged at
// debug level. Calls before Initialize are counted too; a real device would drop them.
#include "engine/services/Haptics.h"

namespace engine {

class DesktopHaptics : public Haptics {
 public:
  void Initialize() override;
  void LightImpact() override;

  int InitializeCount() const { return initializeCount; }
  int LightImpactCount() const { return lightImpactCount; }

 private:
  int initializeCount = 0;
  int lightImpactCount = 0;
};

}  // namespace engine
