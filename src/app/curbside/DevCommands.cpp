/*
 * Checks, lists and runs developer commands by label, with kDevCommandLabels as the list for
 * checks and messages and an if chain that calls the Coordinator.
 */
#include "app/curbside/DevCommands.h"

#include <algorithm>

#include "simulation/director/Coordinator.h"

namespace app {

bool IsDevCommand(std::string_view label) {
  return std::find(kDevCommandLabels.begin(), kDevCommandLabels.end(), label) !=
         kDevCommandLabels.end();
}

std::string DevCommandList() {
  std::string list;
  for (std::string_view label : kDevCommandLabels) {
    if (!list.empty()) list += ", ";
    list += "\"" + std::string(label) + "\"";
  }
  return list;
}

// The strings here must match kDevCommandLabels exactly. A label added only to the array would
// pass IsDevCommand and still return false here.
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

}  // namespace app
