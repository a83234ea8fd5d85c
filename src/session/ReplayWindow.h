#pragma once
// A window to watch a replay in, opened by an app that has one (the desktop). The session plays
// into it through the backend interface without knowing what kind of window it is.
#include <functional>
#include <memory>
#include <string>

#include "platform/Backend.h"

namespace engine {
class World;
}

namespace app {

struct ReplayWindowRequest {
  int width = 0;   // window units
  int height = 0;
  std::string title;
  bool audio = true;
};

class ReplayWindow {
 public:
  virtual ~ReplayWindow() = default;
  virtual platform::Backend& GetBackend() = 0;
  // Draws the world at the drawable size (does not present).
  virtual void Draw(engine::World& world) = 0;
};

// Null with the reason in *error; a reason starting "no display" means there is none to open.
using OpenReplayWindow =
    std::function<std::unique_ptr<ReplayWindow>(const ReplayWindowRequest&, std::string* error)>;

}  // namespace app
