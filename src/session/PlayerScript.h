#pragma once
// A headless player's script: timed actions, as a JSON list of {"t": seconds, "do": action}
// applied at those game times. Actions: "tap", "hold" (a finger held on the play area for
// "seconds": S, which taps at the game's hold rate), the six purchases by their operation names
// ("UpgradeChef", "UpgradeMachine", "UpgradeIncome", "UpgradePopularity", "MergeChefs",
// "MergeMachines"), the truck's two ("BuyTruckPart" at the front, and "BuyTruckPart2" with
// "marker": the index of one of the level's segment markers) and "RestartLevel".
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct ScriptAction {
  double t = 0.0;
  std::string action;
  int marker = -1;  // BuyTruckPart2's marker index; -1 for every other action
  double seconds = 0.0;  // how long a hold lasts; 0 for every other action
};

struct PlayerScript {
  std::vector<ScriptAction> actions;  // in file order; the driver sorts by time, stably
  std::string error;                  // one line naming the file and the entry; empty when good
  bool Ok() const { return error.empty(); }
};

bool IsScriptAction(std::string_view action);
// The names of the purchases among the actions, the truck's included.
bool IsPurchase(std::string_view action);

PlayerScript LoadPlayerScript(const std::filesystem::path& file);
// The list as a script file writes it: ParsePlayerScript reads it back to the same actions.
std::string FormatPlayerScript(const std::vector<ScriptAction>& actions);
PlayerScript ParsePlayerScript(const std::string& text, const std::string& label);

}  // namespace app
