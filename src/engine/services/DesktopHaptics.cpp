/*
 * Counts each haptics call before logging it, so the first impact is logged as 1, and tags impacts
 * before Initialize.
 */
#include "engine/services/DesktopHaptics.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void DesktopHaptics::Initialize() {
  ++initializeCount;
  LogDebug("haptics: initialize");
}

void DesktopHaptics::LightImpact() {
  ++lightImpactCount;
  LogDebug("haptics: light impact " + std::to_string(lightImpactCount) +
           (initializeCount == 0 ? " (not initialised)" : ""));
}

}  // namespace engine
