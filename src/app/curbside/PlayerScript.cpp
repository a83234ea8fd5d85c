/*
 * Turns a JSON list of timed actions into a PlayerScript that holds either the whole list or an
 * error and no actions. LoadPlayerScript reads the file and hands its text to ParsePlayerScript,
 * with the path as the label that starts each error message.
 */
#include "app/curbside/PlayerScript.h"

#include <array>
#include <cmath>

#include "engine/storage/Json.h"
#include "engine/storage/WholeFile.h"

namespace app {

namespace {

// ParsePlayerScript spells these names out again in its error text, so a new purchase belongs in
// both places.
constexpr std::array<std::string_view, 6> kPurchases = {"UpgradeChef",   "UpgradeMachine",
                                                        "UpgradeIncome", "UpgradePopularity",
                                                        "MergeChefs",    "MergeMachines"};

}  // namespace

bool IsPurchase(std::string_view action) {
  for (std::string_view purchase : kPurchases) {
    if (purchase == action) return true;
  }
  return false;
}

bool IsScriptAction(std::string_view action) {
  return action == "tap" || action == "RestartLevel" || IsPurchase(action);
}

PlayerScript ParsePlayerScript(const std::string& text, const std::string& label) {
  PlayerScript script;
  // The false turns exceptions off; bad text comes back as a discarded value instead.
  const auto root = nlohmann::ordered_json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    script.error = label + ": is not valid JSON";
    return script;
  }
  if (!root.is_array()) {
    script.error = label + ": expected a list of {\"t\": seconds, \"do\": action}";
    return script;
  }
  for (size_t i = 0; i < root.size(); ++i) {
    const auto& entry = root[i];
    const std::string at = label + ": entry " + std::to_string(i);
    if (!entry.is_object() || !entry.contains("t") || !entry.contains("do")) {
      script.error = at + ": expected {\"t\": seconds, \"do\": action}";
      break;
    }
    const auto& t = entry["t"];
    // The type is tested first because get would throw on a string.
    if (!t.is_number() || !std::isfinite(t.get<double>()) || t.get<double>() < 0.0) {
      script.error = at + ": \"t\" must be a number of game seconds, 0 or more";
      break;
    }
    const auto& action = entry["do"];
    if (!action.is_string() || !IsScriptAction(action.get<std::string>())) {
      script.error = at +
                     ": \"do\" must be tap, RestartLevel or a purchase (UpgradeChef, "
                     "UpgradeMachine, UpgradeIncome, UpgradePopularity, MergeChefs, "
                     "MergeMachines), got " +
                     action.dump();
      break;
    }
    // Actions keep the order of the list and are not sorted by time.
    script.actions.push_back(ScriptAction{t.get<double>(), action.get<std::string>()});
  }
  // If entry 3 is bad, entries 0 to 2 are already stored, so they are dropped to keep a script
  // from running in part.
  if (!script.Ok()) script.actions.clear();
  return script;
}

PlayerScript LoadPlayerScript(const std::filesystem::path& file) {
  const engine::StorageResult<std::string> read = engine::ReadWholeFile(file);
  if (!read.Ok()) {
    PlayerScript script;
    script.error = file.string() + ": " + read.Message();
    return script;
  }
  return ParsePlayerScript(read.Value(), file.string());
}

}  // namespace app
