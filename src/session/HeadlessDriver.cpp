/*
 * Turns a tap rate, a script and a list of developer commands into input and calls on the running
 * world. Each Update sends a tap if one is due, lifts fingers whose hold is over, plays the script
 * actions that are due and then runs the due commands. Taps build up by real step time, while the
 * rest follows the world's clock. Both lists are sorted once and walked by an index that only
 * moves forward, and an entry that needs a director waits at that index until there is one.
 */
#include "session/HeadlessDriver.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "content/UpgradeKind.h"
#include "engine/camera/Display.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "flow/GameManager.h"
#include "session/DevCommands.h"
#include "session/LevelTruck.h"
#include "simulation/director/Coordinator.h"
#include "simulation/director/CurrentDirector.h"

namespace app {

HeadlessDriver::HeadlessDriver(double tapRate, std::vector<DevCommandAt> commandList,
                               std::vector<ScriptAction> actions)
    : tapRate(tapRate), commands(std::move(commandList)), script(std::move(actions)) {
  // A stable sort keeps entries with equal times in the order they were given, so a purchase
  // listed before a restart at the same second still comes first.
  std::stable_sort(
      commands.begin(), commands.end(),
      [](const DevCommandAt& a, const DevCommandAt& b) { return a.seconds < b.seconds; });
  std::stable_sort(script.begin(), script.end(),
                   [](const ScriptAction& a, const ScriptAction& b) { return a.t < b.t; });
}

void HeadlessDriver::Tap() {
  engine::World& world = GetWorld();
  const engine::Vec2 centre = world.GetSystem<engine::Display>().Size() * 0.5f;
  auto& input = world.GetSystem<engine::InputSystem>();
  input.QueueFingerDown(0, centre);
  input.QueueFingerUp(0, centre);
  ++tapsSent;
}

void HeadlessDriver::Hold(double seconds) {
  engine::World& world = GetWorld();
  int id = 1;
  // Takes the lowest free id: with fingers 1 and 3 down, the new hold gets 2.
  while (std::any_of(held.begin(), held.end(), [id](const HeldFinger& f) { return f.id == id; })) {
    ++id;
  }
  world.GetSystem<engine::InputSystem>().QueueFingerDown(
      id, world.GetSystem<engine::Display>().Size() * 0.5f);
  // The hold lasts its full length from the moment it is performed, even if the action had to wait
  // past its scripted time.
  held.push_back(HeldFinger{id, world.GetTime().Clock() + seconds});
}

void HeadlessDriver::ReleaseHolds(double now) {
  engine::World& world = GetWorld();
  auto& input = world.GetSystem<engine::InputSystem>();
  const engine::Vec2 centre = world.GetSystem<engine::Display>().Size() * 0.5f;
  std::erase_if(held, [&](const HeldFinger& finger) {
    if (finger.upAt > now) return false;
    input.QueueFingerUp(finger.id, centre);
    return true;
  });
}

bool HeadlessDriver::BuyOnTruck(const ScriptAction& entry) {
  truck::Truck* truck = LevelTruck(GetWorld());
  if (truck == nullptr) {
    engine::LogError("Script: " + entry.action + ": this level has no truck");
    return false;
  }
  // Made when a segment was added: a truck without its director adds none.
  const size_t segments = truck->TruckParts().size();
  if (entry.action == "BuyTruckPart") {
    // The front's control is hidden while a segment pops.
    const engine::GameObject* control = truck->truckBuyPart.Get();
    // Only a control that exists and is inactive blocks the purchase; a missing one does not.
    if (control != nullptr && !control->ActiveInHierarchy()) return false;
    truck->BuyTruckPart();
    return truck->TruckParts().size() > segments;
  }
  const size_t index = static_cast<size_t>(entry.marker);
  // The sign is tested first because a negative marker turns into a huge index in the cast above.
  if (entry.marker < 0 || index >= truck->markers.size()) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "Script: BuyTruckPart2: no marker %d, this level's truck has %zu marker%s",
                  entry.marker, truck->markers.size(), truck->markers.size() == 1 ? "" : "s");
    engine::LogError(line);
    return false;
  }
  truck::BuyTruckPart* marker = truck->markers[index].Get();
  // A bought marker is hidden for good.
  if (marker == nullptr || marker->IsBeingDestroyed() || !marker->GetGameObject().ActiveSelf()) {
    return false;
  }
  truck->BuyTruckPart2(*marker);
  return truck->TruckParts().size() > segments;
}

bool HeadlessDriver::Perform(const ScriptAction& entry) {
  const std::string& action = entry.action;
  if (action == "tap") {
    Tap();
    return true;
  }
  if (action == "hold") {
    Hold(entry.seconds);
    return true;
  }
  if (action == "RestartLevel") {
    if (flow::GameManager* game = flow::GameManager::Instance()) game->RestartLevel();
    return true;
  }
  // Taps, holds and restarts are handled above and need no director; purchases do.
  simulation::Coordinator* director = GetWorld().GetSystem<simulation::CurrentDirector>().Get();
  if (director == nullptr) return false;
  bool made = false;
  // A purchase goes through the same rules as the player's button.
  if (const auto kind = content::KindOfAction(action)) {
    made = director->Buy(*kind);
  } else if (action == "BuyTruckPart" || action == "BuyTruckPart2") {
    made = BuyOnTruck(entry);
  }
  // A refused purchase is counted and still returns true, so the script moves on instead of trying
  // it again every frame.
  ++(made ? purchasesMade : purchasesRefused);
  return true;
}

void HeadlessDriver::Update() {
  engine::World& world = GetWorld();
  // A tap is a finger down and up in one frame, in the middle of the screen: the play area.
  tapCredit += static_cast<double>(world.GetTime().RealDeltaTime()) * tapRate;
  // One update sends at most one tap and carries the remainder over. At 60 steps a second and a
  // rate of 6, the credit grows by 0.1 a step, giving a tap about every tenth step.
  if (tapCredit >= 1.0) {
    tapCredit -= 1.0;
    Tap();
  }
  const double now = world.GetTime().Clock();
  // Comes before the script, so a hold that ends now frees its finger id for one that starts now.
  ReleaseHolds(now);
  while (nextAction < script.size() && script[nextAction].t <= now) {
    if (!Perform(script[nextAction])) break;  // between levels: next frame
    ++nextAction;
  }
  if (nextCommand >= commands.size() || commands[nextCommand].seconds > now) return;
  auto* director = world.GetSystem<simulation::CurrentDirector>().Get();
  if (director == nullptr) return;  // between levels: later
  // All overdue commands run in this one update, in time order, on the director fetched above.
  while (nextCommand < commands.size() && commands[nextCommand].seconds <= now) {
    const DevCommandAt& command = commands[nextCommand++];
    char line[160];
    std::snprintf(line, sizeof line, "Developer command \"%s\" at %.2f s", command.label.c_str(),
                  now);
    engine::LogInfo(line);
    RunNamedDevCommand(world, *director, command.label);
  }
}

}  // namespace app
