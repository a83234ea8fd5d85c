#pragma once
// The game loop, one display frame per call, so whoever owns the frames drives it: a desktop
// backend with `while (loop.Frame()) {}`, a browser's requestAnimationFrame with one call per
// animation frame.
//
// Frame: pump the backend's events, step the world as many fixed steps as the FixedStepClock
// gives for the real time since the last frame, then draw once and present. A frame in which
// nothing stepped draws nothing (the picture would be the same) unless the backend reported
// the picture lost. While the backend is suspended (minimised) nothing steps or draws, and the
// clock starts afresh when it comes back, so the game does not race to catch up.
//
// StepFrame is the scripted frame for screenshots, tests and the bench: one fixed step and
// one draw, whatever the clock says.
#include <functional>
#include <utility>

#include "platform/Backend.h"
#include "platform/FixedStepClock.h"

namespace engine {
class World;
}

namespace platform {

class FrameLoop {
 public:
  // Draws the world into the backend's drawable (does not present).
  using DrawFunction = std::function<void(engine::World&)>;
  // Runs before or after each fixed step: to read keys that end the run, to record or replay
  // what reaches the world between steps.
  using StepHook = std::function<void(engine::World&)>;

  // Tells the world's Display the backend's size and starts the clock. The backend, the world
  // and whatever `draw` uses must outlive the loop.
  FrameLoop(Backend& backend, engine::World& world, DrawFunction draw,
            FixedStepSettings steps = {});

  // One display frame in real time; false once the game should stop.
  bool Frame();
  // One fixed step and one draw; `beforePresent` sees the drawn frame (to read it back).
  // False once the game should stop.
  bool StepFrame(const std::function<void()>& beforePresent = {});

  void SetBeforeStep(StepHook hook) { beforeStep = std::move(hook); }
  void SetAfterStep(StepHook hook) { afterStep = std::move(hook); }
  // Ends the run at the end of this frame.
  void RequestQuit() { quit = true; }
  bool QuitRequested() const { return quit; }

 private:
  // Pumps the events; false when the run is over.
  bool Pump();
  void StepWorld();
  void DrawAndPresent(const std::function<void()>& beforePresent);

  Backend& backend;
  engine::World& world;
  DrawFunction draw;
  StepHook beforeStep;
  StepHook afterStep;
  FixedStepClock clock;
  double lastSeconds = 0.0;
  bool quit = false;
  bool redrawNeeded = true;  // the screen shows something other than the last frame drawn
};

}  // namespace platform
