/*
 * Writes a GameState as compact JSON and reads it back. Two field tables and ForEachInt name the
 * keys once for both directions, so writing and reading cannot drift apart. Integers and upgrade
 * levels go first, then booleans, and that order becomes the order of the keys. Reading fills a
 * default record field by field, so one bad value costs only its own field.
 */
#include "flow/GameStateJson.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "engine/storage/Json.h"

namespace flow {
namespace {

// The member pointer lets one loop reach the field in any record. The minimum is enforced on
// reading only; writing ignores it.
struct IntField {
  const char* key;
  int32_t GameState::*member;
  int32_t minimum;
};
struct BoolField {
  const char* key;
  bool GameState::*member;
};

// The record's order: these integers, the upgrade levels, then the booleans.
constexpr std::array kIntFields = {
    // A level index below 0 names no level; coins may stand below 0 in old saves.
    IntField{"level", &GameState::level, 0},
    IntField{"coins", &GameState::coins, std::numeric_limits<int32_t>::min()},
};
constexpr std::array kBoolFields = {
    BoolField{"hasFinished", &GameState::hasFinished},
    BoolField{"musicOn", &GameState::musicOn},
    BoolField{"soundEffectsOn", &GameState::soundEffectsOn},
    BoolField{"vibrationOn", &GameState::vibrationOn},
    BoolField{"termsAccepted", &GameState::termsAccepted},
    BoolField{"tutorial1Finished", &GameState::tutorial1Finished},
    BoolField{"tutorial2Finished", &GameState::tutorial2Finished},
};

// The value as a 32-bit integer, or false when it is not a whole number in range.
bool ToInt32(const nlohmann::ordered_json& value, int32_t& out) {
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  // Has to come before the signed test, which the library also answers with true for unsigned
  // numbers. Read as signed, 18446744073709551615 would turn into -1 and pass the range check.
  if (value.is_number_unsigned()) {
    const uint64_t v = value.get<uint64_t>();
    if (v > static_cast<uint64_t>(kMax)) return false;
    out = static_cast<int32_t>(v);
    return true;
  }
  if (value.is_number_integer()) {
    const int64_t v = value.get<int64_t>();
    if (v < kMin || v > kMax) return false;
    out = static_cast<int32_t>(v);
    return true;
  }
  // Floating-point numbers end here too, so 3.0 is refused just like a string or null.
  return false;
}

// Every whole-number field, in the file's order, as (key, field, lowest value taken).
template <class State, class Visit>
void ForEachInt(State& state, Visit visit) {
  // State is const when writing and plain when reading, so the same loop hands the visitor either
  // a value to read or a field to assign.
  for (const IntField& field : kIntFields) {
    visit(std::string_view(field.key), state.*field.member, field.minimum);
  }
  for (content::UpgradeKind kind : content::kUpgradeKinds) {
    visit(content::Info(kind).levelKey, state.upgradeLevels[kind], int32_t{0});
  }
}

}  // namespace

std::string SerializeGameState(const GameState& state) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  ForEachInt(state, [&](std::string_view key, int32_t value, int32_t) {
    object[std::string(key)] = value;
  });
  // Added after the integers because ordered_json keeps the order of insertion.
  for (const BoolField& field : kBoolFields) object[field.key] = state.*field.member;
  return engine::DumpJsonCompact(object);
}

GameState GameStateFromJson(const nlohmann::ordered_json& object, const BadKeyHandler& onBadKey) {
  GameState state;
  // Anything but an object gives the defaults without a call to onBadKey.
  if (!object.is_object()) return state;
  auto bad = [&](std::string_view key, const std::string& problem) {
    if (onBadKey) onBadKey(key, problem);
  };
  ForEachInt(state, [&](std::string_view key, int32_t& value, int32_t minimum) {
    const auto found = object.find(std::string(key));
    // A missing key is no error: the field keeps its default and nothing is reported.
    if (found == object.end()) return;
    // Read into a copy, so a refused value never reaches the record: a level of -3 converts, fails
    // the minimum of 0, is reported, and the level stays 0.
    int32_t read = value;
    if (!ToInt32(*found, read) || read < minimum) {
      bad(key, "must be a whole number from " + std::to_string(minimum) +
                   " to 2147483647, not " + engine::JsonExcerpt(*found) + "; keeping " +
                   std::to_string(value));
      return;
    }
    value = read;
  });
  for (const BoolField& field : kBoolFields) {
    const auto found = object.find(field.key);
    if (found == object.end()) continue;
    // Only JSON true and false count; 0 or 1 is reported and the default kept.
    if (found->is_boolean()) {
      state.*field.member = found->get<bool>();
    } else {
      bad(field.key, "must be true or false, not " + engine::JsonExcerpt(*found) + "; keeping " +
                         (state.*field.member ? "true" : "false"));
    }
  }
  return state;
}

}  // namespace flow
