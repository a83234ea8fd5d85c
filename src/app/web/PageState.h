#pragma once
// The page's read-only test hook: what a player would see, as one JSON object, so browser
// tests and the frame-time bench observe the game without reaching into its memory. It reads
// and never changes anything. Exported to the page as Module.curbsideState() (index.html).
#include <string>

namespace engine {
class World;
}

namespace platform::web {
class WebBackend;
}

namespace app::web {

struct FrameFigures {
  double lastWorkMs = 0.0;  // pump, steps and drawing of the last display frame
  int drawCalls = 0;
};

// {"frame", "gameClock", "realClock", "timeScale", "level", "coins", "upgrades": {kind: level},
//  "director": {"speed", "targetSpeed", "paused"} or null, "hidden", "drawCalls", "workMs",
//  "canvas": {"cssWidth", "cssHeight", "pixelWidth", "pixelHeight", "dpiScale"},
//  "texts": [visible labels], "buttons": [{"label", "x", "y", "width", "height",
//  "interactable"}]}. Rectangles are in CSS pixels from the canvas's top-left corner, where a
// page's tap lands.
std::string DescribePage(engine::World& world, const platform::web::WebBackend& backend,
                         const FrameFigures& figures);

}  // namespace app::web
