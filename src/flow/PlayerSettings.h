#pragma once
// The player's settings that the progress record has no keys for, kept in gameExtras.json
// under "settings": the music and effects volumes and reduced motion. A value left at its
// default is left out of the file.
//
//   "settings":{"musicVolume":0.6,"effectsVolume":1,"reducedMotion":true}
#include <string>

#include <nlohmann/json.hpp>

namespace flow {

struct PlayerSettings {
  float musicVolume = 1.0f;    // 0..1, on top of the music's own level under the effects
  float effectsVolume = 1.0f;  // 0..1
  bool reducedMotion = false;  // no bursts, no camera glides, no shakes

  friend bool operator==(const PlayerSettings&, const PlayerSettings&) = default;
};

inline constexpr const char* kSettingsKey = "settings";

// The settings in `value`, or false with `why` naming the key and what it held. A key left out
// keeps its default.
bool ParsePlayerSettings(const nlohmann::ordered_json& value, PlayerSettings& settings,
                         std::string& why);
// Only the keys that differ from the defaults.
nlohmann::ordered_json PlayerSettingsJson(const PlayerSettings& settings);

// A volume moved by `steps` tenths, kept in 0..1 and on the grid of tenths (so ten presses
// down from any level reach silence exactly).
float StepVolume(float volume, int steps);

}  // namespace flow
