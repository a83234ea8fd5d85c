#include "platform/FrameLoop.h"

#include "engine/scene/World.h"

namespace platform {
namespace {

// How long a suspended backend sleeps between looks at its events.
constexpr double kSuspendedWaitSeconds = 0.1;
// How long a frame with nothing to draw gives back, so a loop without vsync (or on a virtual
// display that ignores it) does not spin.
constexpr double kIdleWaitSeconds = 0.001;

}  // namespace

FrameLoop::FrameLoop(Backend& backend, engine::World& world, DrawFunction draw,
                     FixedStepSettings steps)
    : backend(backend), world(world), draw(std::move(draw)), clock(steps) {
  backend.SyncDisplay(world);
  lastSeconds = backend.Seconds();
}

bool FrameLoop::Pump() {
  const PumpResult pumped = backend.PumpEvents(world);
  if (pumped.quit) quit = true;
  if (pumped.redraw) redrawNeeded = true;
  return !quit;
}

void FrameLoop::StepWorld() {
  if (beforeStep) beforeStep(world);
  world.Step(static_cast<float>(clock.Settings().step));
  if (afterStep) afterStep(world);
}

void FrameLoop::DrawAndPresent(const std::function<void()>& beforePresent) {
  redrawNeeded = false;
  if (draw) draw(world);
  if (beforePresent) beforePresent();
  backend.Present();
}

bool FrameLoop::Frame() {
  if (!Pump()) return false;
  if (backend.IsSuspended()) {
    backend.Wait(kSuspendedWaitSeconds);
    clock.Reset();
    lastSeconds = backend.Seconds();
    redrawNeeded = true;
    return true;
  }
  const double now = backend.Seconds();
  const int steps = clock.Advance(now - lastSeconds);
  lastSeconds = now;
  for (int i = 0; i < steps && !quit; ++i) StepWorld();
  if (steps == 0 && !redrawNeeded) {
    backend.Wait(kIdleWaitSeconds);
    return !quit;
  }
  DrawAndPresent({});
  return !quit;
}

bool FrameLoop::StepFrame(const std::function<void()>& beforePresent) {
  if (!Pump()) return false;
  StepWorld();
  DrawAndPresent(beforePresent);
  // Real time has not been counted meanwhile; a Frame after scripted frames starts afresh.
  clock.Reset();
  lastSeconds = backend.Seconds();
  return !quit;
}

}  // namespace platform
