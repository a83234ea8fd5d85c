/*
 * Sends taps and runs timed developer commands from inside the World, once per Update. Taps build
 * up from real time, while commands wait for the game clock and a living director.
 */
#include "app/curbside/HeadlessDriver.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "app/curbside/DevCommands.h"
#include "engine/camera/Display.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "simulation/director/Coordinator.h"

namespace app {

HeadlessDriver::HeadlessDriver(double tapRate, std::vector<DevCommandAt> commandList)
    : tapRate(tapRate), commands(std::move(commandList)) {
  // A stable sort keeps commands with the same time in the order given.
  std::stable_sort(
      commands.begin(), commands.end(),
      [](const DevCommandAt& a, const DevCommandAt& b) { return a.seconds < b.seconds; });
}

void HeadlessDriver::Update() {
  engine::World& world = GetWorld();
  // A tap is a finger down and up in one frame, in the middle of the screen: the play area.
  tapCredit += static_cast<double>(world.GetTime().RealDeltaTime()) * tapRate;
  // At 2 taps a second and 60 frames a second, credit grows by 1/30 a frame, so a tap falls about
  // every 30 frames. Subtracting 1 keeps the remainder; one frame sends at most one tap.
  if (tapCredit >= 1.0) {
    tapCredit -= 1.0;
    const engine::Vec2 centre = world.GetSystem<engine::Display>().Size() * 0.5f;
    auto& input = world.GetSystem<engine::InputSystem>();
    input.QueueFingerDown(0, centre);
    input.QueueFingerUp(0, centre);
    ++tapsSent;
  }
  if (nextCommand >= commands.size()) return;
  auto* director = world.FindObjectOfType<simulation::Coordinator>();
  // nextCommand has not moved, so overdue commands run once a director exists.
  if (director == nullptr || director->IsBeingDestroyed()) return;  // between levels: later
  const double now = world.GetTime().Clock();
  while (nextCommand < commands.size() && commands[nextCommand].seconds <= now) {
    const DevCommandAt& command = commands[nextCommand++];
    char line[160];
    std::snprintf(line, sizeof line, "Developer command \"%s\" at %.2f s", command.label.c_str(),
                  now);
    engine::LogInfo(line);
    RunDevCommand(*director, command.label);
  }
}

}  // namespace app
