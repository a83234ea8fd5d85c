#include "platform/web/WebHaptics.h"

#include <emscripten/emscripten.h>

namespace platform::web {

// clang-format off
EM_JS(void, CurbsideVibrate, (int ms), {
  if (typeof navigator === "undefined" || typeof navigator.vibrate !== "function") return;
  try { navigator.vibrate(ms); } catch (e) {}
});
// clang-format on

void WebHaptics::LightImpact() { CurbsideVibrate(kLightImpactMs); }

}  // namespace platform::web
