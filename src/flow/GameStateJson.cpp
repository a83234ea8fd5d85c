#include "flow/GameStateJson.h"

#include <array>
#include <cstdint>
#include <limits>

#include "engine/storage/Json.h"

namespace flow {
namespace {

struct IntField {
  const char* key;
  int32_t GameState::*member;
};
struct BoolField {
  const char* key;
  bool GameState::*member;
};

// Every integer comes before every boolean in the record, so two tables keep the file order.
constexpr std::array kIntFields = {
    IntField{"level", &GameState::level},
    IntField{"coins", &GameState::coins},
    IntField{"chefLevel", &GameState::chefLevel},
    IntField{"machineLevel", &GameState::machineLevel},
    IntField{"incomeLevel", &GameState::incomeLevel},
    IntField{"popularityLevel", &GameState::popularityLevel},
    IntField{"chef2Level", &GameState::chef2Level},
    IntField{"machine2Level", &GameState::machine2Level},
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
  return false;
}

}  // namespace

std::string SerializeGameState(const GameState& state) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const IntField& field : kIntFields) object[field.key] = state.*field.member;
  for (const BoolField& field : kBoolFields) object[field.key] = state.*field.member;
  return engine::DumpJsonCompact(object);
}

GameState GameStateFromJson(const nlohmann::ordered_json& object, const BadKeyHandler& onBadKey) {
  GameState state;
  if (!object.is_object()) return state;
  auto bad = [&](std::string_view key, const std::string& problem) {
    if (onBadKey) onBadKey(key, problem);
  };
  for (const IntField& field : kIntFields) {
    const auto found = object.find(field.key);
    if (found == object.end()) continue;
    if (!ToInt32(*found, state.*field.member)) {
      bad(field.key, "must be a whole number from -2147483648 to 2147483647, not " + found->dump() +
                         "; keeping " + std::to_string(state.*field.member));
    }
  }
  for (const BoolField& field : kBoolFields) {
    const auto found = object.find(field.key);
    if (found == object.end()) continue;
    if (found->is_boolean()) {
      state.*field.member = found->get<bool>();
    } else {
      bad(field.key, "must be true or false, not " + found->dump() + "; keeping " +
                         (state.*field.member ? "true" : "false"));
    }
  }
  return state;
}

}  // namespace flow
