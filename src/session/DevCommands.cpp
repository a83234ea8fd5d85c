/*
 * Checks developer command names and runs them on the level's director or its truck. A name from
 * the command line is first tried as a truck label behind its prefix, then as a plain director
 * label. The same label tables serve the check, the error text and the running, but the branches
 * that run a command spell the labels out again, so a new label needs both.
 */
#include "session/DevCommands.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "session/LevelTruck.h"
#include "simulation/director/Coordinator.h"

namespace app {

namespace {

template <size_t N>
bool Contains(const std::array<std::string_view, N>& labels, std::string_view label) {
  return std::find(labels.begin(), labels.end(), label) != labels.end();
}

// The truck label inside a command-line name, or an empty view when it is not one.
std::string_view TruckLabel(std::string_view name) {
  if (!name.starts_with(kTruckCommandPrefix)) return {};
  // A view into the caller's text, so it is valid only as long as that text is.
  const std::string_view label = name.substr(kTruckCommandPrefix.size());
  return Contains(kTruckCommandLabels, label) ? label : std::string_view{};
}

}  // namespace

bool IsDevCommand(std::string_view name) {
  return Contains(kDevCommandLabels, name) || !TruckLabel(name).empty();
}

std::string DevCommandList() {
  std::string list;
  auto add = [&list](std::string_view prefix, std::string_view label) {
    if (!list.empty()) list += ", ";
    list += "\"" + std::string(prefix) + std::string(label) + "\"";
  };
  for (std::string_view label : kDevCommandLabels) add("", label);
  for (std::string_view label : kTruckCommandLabels) add(kTruckCommandPrefix, label);
  return list;
}

bool RunDevCommand(simulation::Coordinator& director, std::string_view label) {
  if (label == "Add Chef") {
    director.AddChef();
  } else if (label == "Add Pedestrian") {
    director.AddPedestrian();
  } else if (label == "Add Customer") {
    director.AddCustomer();
  } else if (label == "Add Counter") {
    director.AddCounter();
  } else if (label == "Add Machine") {
    director.AddMachine();
  } else {
    return false;
  }
  return true;
}

bool RunTruckCommand(engine::World& world, std::string_view label) {
  if (!Contains(kTruckCommandLabels, label)) return false;
  truck::Truck* truck = LevelTruck(world);
  // Still returns true here, because the label was known; false is kept for unknown labels.
  if (truck == nullptr) {
    engine::LogError("Developer command \"" + std::string(kTruckCommandPrefix) +
                     std::string(label) + "\": this level has no truck");
    return true;
  }
  if (label == "Update Money") {
    truck->UpdateMoney();
  } else if (label == "Add Chef") {
    truck->AddChef();
  } else {
    // The check at the top leaves only "Add Customer" for this branch. A label added to the table
    // without its own test would land here too.
    truck->AddCustomer();
  }
  return true;
}

bool RunNamedDevCommand(engine::World& world, simulation::Coordinator& director,
                        std::string_view name) {
  // "Truck: Add Chef" goes to the truck as "Add Chef"; a plain "Add Chef" gives an empty view and
  // goes to the director.
  if (const std::string_view label = TruckLabel(name); !label.empty()) {
    return RunTruckCommand(world, label);
  }
  return RunDevCommand(director, name);
}

}  // namespace app
