#pragma once
// What a backend provides. A backend is the one part of the game that knows its platform: it
// opens the window (or the page's canvas) with a current GL 3.3 core or WebGL2 context, turns
// the platform's events into the engine's input, tells engine::Display the drawable size and
// DPI scale, keeps real time, and calls the frame callback once per display frame. FrameLoop
// does the rest (the fixed step, drawing), the same on every backend.
//
// A backend must provide:
//   static Open(const BackendOptions&, std::string* error)
//                         window and GL context, made current; nullptr and one line on failure,
//                         starting "no display" when there is nothing to show a window on
//   PumpEvents            input into the world's engine::InputSystem, size changes into its
//                         engine::Display, its own window keys (fullscreen)
//   SyncDisplay           drawable pixels and DPI scale into engine::Display
//   DrawableSize          what GL draws into, in pixels
//   Seconds               a real-time clock
//   IsSuspended / Wait    whether anything is shown; how to give the processor back
//   Present               show the frame just drawn
//   Drive                 call the frame callback once per display frame
//   DataFolder            (optional) where saved progress goes, if the platform decides
//   ShowMessage           (optional) a message the player must read before the game ends
//   FeedAudio             (optional) the mixer's next frames to the sound device
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class World;
namespace audio {
class Mixer;
}
}  // namespace engine

namespace platform {

struct BackendOptions {
  int width = 540;  // window units; a phone held upright
  int height = 960;
  std::string title = "Curbside Kitchen";
  bool vsync = true;    // wait for the display between frames where the platform lets us choose
  bool hidden = false;  // for tests that need a context but nothing on screen
  bool audio = false;   // open the sound device (the game, unless muted; not tests or tools)
};

// What one pump of the event queue saw, besides the input it queued.
struct PumpResult {
  bool quit = false;    // the window was closed, or the platform wants the game to end
  bool redraw = false;  // the picture on screen was lost: uncovered, resized
};

// One display frame; false ends the run.
using FrameCallback = std::function<bool()>;

class Backend {
 public:
  virtual ~Backend() = default;

  // Drains the platform's events into the world's input and display, and reports the rest.
  virtual PumpResult PumpEvents(engine::World& world) = 0;
  // Tells the world's Display the drawable size in pixels and the DPI scale (pixels per
  // window unit), so the UI is laid out, hit-tested and drawn in the same pixels.
  virtual void SyncDisplay(engine::World& world) = 0;
  // The size GL draws into, in pixels.
  virtual engine::Vec2 DrawableSize() const = 0;
  // Real seconds since some fixed start; only differences matter.
  virtual double Seconds() const = 0;
  // True while nothing of the game can be seen (a minimised window, a hidden tab).
  virtual bool IsSuspended() const = 0;
  // Gives the processor back for up to `seconds`, waking early for an event. A backend whose
  // frames the platform paces (requestAnimationFrame) returns at once.
  virtual void Wait(double seconds) = 0;
  // Shows the frame drawn since the last call.
  virtual void Present() = 0;
  // Calls `frame` once per display frame until it returns false. A desktop backend loops here;
  // a browser one hands the callback to requestAnimationFrame and returns.
  virtual void Drive(const FrameCallback& frame) = 0;
  // Where saved progress goes when the platform decides (a browser's persistent storage);
  // empty leaves it to the app's own default.
  virtual std::filesystem::path DataFolder() const { return {}; }
  // Shows a line the player must see (why the game cannot start) and returns once it is read.
  virtual void ShowMessage(const std::string& /*text*/) {}
  // Called on the main thread once per display frame: renders from the mixer what the device
  // will need next. The mixer is single-threaded, so a device that pulls on a thread of its own
  // gets its frames through a queue filled here. Without a device it does nothing.
  virtual void FeedAudio(engine::audio::Mixer& /*mixer*/) {}
};

}  // namespace platform
