#pragma once
// The desktop's window for watching a replay (curbside --replay FILE).
#include "session/ReplayWindow.h"

namespace app {

std::unique_ptr<ReplayWindow> OpenSdlReplayWindow(const ReplayWindowRequest& request,
                                                  std::string* error);

}  // namespace app
