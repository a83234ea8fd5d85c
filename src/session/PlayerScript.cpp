/*
 * Converts a player script between JSON text and a list of timed actions. LoadPlayerScript reads a
 * file and passes its text to ParsePlayerScript, which checks one entry after another and stops at
 * the first bad one, naming its index. The result is all or nothing: either every action or an
 * error with no actions. FormatPlayerScript writes the same keys under the same conditions the
 * parser demands, so its output can be read back.
 */
#include "session/PlayerScript.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "content/UpgradeKind.h"
#include "engine/storage/Json.h"
#include "engine/storage/WholeFile.h"

namespace app {

namespace {

// The truck's purchases; the director's are the kinds' actions.
constexpr std::array<std::string_view, 2> kTruckPurchases = {"BuyTruckPart", "BuyTruckPart2"};

// Every purchase's name, comma-separated, for messages.
std::string PurchaseList() {
  // Built from the same two tables IsPurchase searches, so the message names exactly the purchases
  // that are accepted.
  std::string list;
  auto add = [&list](std::string_view name) {
    if (!list.empty()) list += ", ";
    list += name;
  };
  for (const content::UpgradeKindInfo& info : content::kUpgradeKindInfo) add(info.action);
  for (std::string_view name : kTruckPurchases) add(name);
  return list;
}

constexpr std::string_view kMarkerAction = "BuyTruckPart2";
constexpr std::string_view kHoldAction = "hold";
// A day: far past any hold a script means, and well within a double's whole seconds.
constexpr double kLongestHoldSeconds = 86400.0;

// A marker index: a whole number from 0 to the int range, written as 2 or 2.0.
bool IsMarkerIndex(const nlohmann::ordered_json& value) {
  // The type is tested first, since get<double>() throws on anything but a number. Then 2 and 2.0
  // pass while 2.5 and -1 fail, and the upper limit keeps the parser's later cast to int in range.
  if (!value.is_number()) return false;
  const double index = value.get<double>();
  return std::isfinite(index) && index >= 0.0 && std::floor(index) == index &&
         index <= static_cast<double>(std::numeric_limits<int>::max());
}

}  // namespace

bool IsPurchase(std::string_view action) {
  if (content::KindOfAction(action)) return true;
  for (std::string_view purchase : kTruckPurchases) {
    if (purchase == action) return true;
  }
  return false;
}

bool IsScriptAction(std::string_view action) {
  return action == "tap" || action == kHoldAction || action == "RestartLevel" ||
         IsPurchase(action);
}

PlayerScript ParsePlayerScript(const std::string& text, const std::string& label) {
  PlayerScript script;
  // Our own parser: its depth limit and its line and column in the error.
  const auto parsed = engine::ParseJson(text, label);
  if (!parsed.Ok()) {
    script.error = label + ": is not valid JSON: " + parsed.Message();
    return script;
  }
  const nlohmann::ordered_json& root = parsed.Value();
  if (!root.is_array()) {
    script.error = label + ": expected a list of {\"t\": seconds, \"do\": action}";
    return script;
  }
  for (size_t i = 0; i < root.size(); ++i) {
    const auto& entry = root[i];
    const std::string at = label + ": entry " + std::to_string(i);
    // Both keys are checked here because indexing a const JSON object with a missing key is
    // undefined behaviour.
    if (!entry.is_object() || !entry.contains("t") || !entry.contains("do")) {
      script.error = at + ": expected {\"t\": seconds, \"do\": action}";
      break;
    }
    const auto& t = entry["t"];
    if (!t.is_number() || !std::isfinite(t.get<double>()) || t.get<double>() < 0.0) {
      script.error = at + ": \"t\" must be a number of game seconds, 0 or more";
      break;
    }
    const auto& action = entry["do"];
    if (!action.is_string() || !IsScriptAction(action.get<std::string>())) {
      script.error = at + ": \"do\" must be tap, hold, RestartLevel or a purchase (" + PurchaseList() +
                     "), got " + engine::JsonExcerpt(action);
      break;
    }
    const std::string name = action.get<std::string>();
    // Stays -1 for an action that takes no marker.
    int marker = -1;
    if (name == kMarkerAction) {
      if (!entry.contains("marker")) {
        script.error = at + ": BuyTruckPart2 needs \"marker\": the index of the segment marker";
        break;
      }
      if (!IsMarkerIndex(entry["marker"])) {
        script.error =
            at + ": \"marker\" must be a whole number, 0 or more, got " + engine::JsonExcerpt(entry["marker"]);
        break;
      }
      marker = static_cast<int>(entry["marker"].get<double>());
    } else if (entry.contains("marker")) {
      // A misplaced key is an error and not ignored, so a marker given to BuyTruckPart by mistake
      // does not pass unnoticed.
      script.error = at + ": \"marker\" goes only with BuyTruckPart2, not " + engine::JsonExcerpt(action);
      break;
    }
    double seconds = 0.0;
    if (name == kHoldAction) {
      const auto found = entry.find("seconds");
      // The test for end() comes first because the others dereference the iterator. A hold of
      // 86400 is accepted; 0 and 86400.5 are refused.
      if (found == entry.end() || !found->is_number() || !std::isfinite(found->get<double>()) ||
          found->get<double>() <= 0.0 || found->get<double>() > kLongestHoldSeconds) {
        script.error = at + ": hold needs \"seconds\": how long the finger stays down, above 0 " +
                       "and at most a day, got " +
                       (found == entry.end() ? std::string("none") : engine::JsonExcerpt(*found));
        break;
      }
      seconds = found->get<double>();
    } else if (entry.contains("seconds")) {
      script.error = at + ": \"seconds\" goes only with hold, not " + engine::JsonExcerpt(action);
      break;
    }
    // Entries keep the order of the text, whatever their times; HeadlessDriver sorts them.
    script.actions.push_back(ScriptAction{t.get<double>(), name, marker, seconds});
  }
  // Drops the entries read before the faulty one, so a broken script is never half played. An
  // empty list is valid and gives no actions.
  if (!script.Ok()) script.actions.clear();
  return script;
}

std::string FormatPlayerScript(const std::vector<ScriptAction>& actions) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const ScriptAction& action : actions) {
    nlohmann::ordered_json entry{{"t", action.t}, {"do", action.action}};
    // Written only for the action that takes it, because the parser rejects the key anywhere else;
    // the same holds for "seconds".
    if (action.action == kMarkerAction) entry["marker"] = action.marker;
    if (action.action == kHoldAction) entry["seconds"] = action.seconds;
    list.push_back(entry);
  }
  return engine::DumpJsonCompact(list);
}

PlayerScript LoadPlayerScript(const std::filesystem::path& file) {
  const engine::StorageResult<std::string> read = engine::ReadWholeFile(file);
  if (!read.Ok()) {
    PlayerScript script;
    script.error = file.string() + ": " + read.Message();
    return script;
  }
  // The path serves as the label, so parse errors begin with the file's name just as read errors
  // do.
  return ParsePlayerScript(read.Value(), file.string());
}

}  // namespace app
