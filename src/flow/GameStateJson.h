#pragma once
// GameState to and from the text of gameStore.json: one compact line, the 15 keys in field
// order. Reading starts from a new game, takes every key that names a field with a value of
// the right type and range, and ignores the rest.
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "flow/GameState.h"

namespace flow {

// The file's text for a record.
std::string SerializeGameState(const GameState& state);

// Called once per key whose value cannot be taken, with why; the field keeps its default.
using BadKeyHandler = std::function<void(std::string_view key, const std::string& problem)>;

// A record from a parsed JSON object (anything else gives a new game).
GameState GameStateFromJson(const nlohmann::ordered_json& object, const BadKeyHandler& onBadKey);

}  // namespace flow
