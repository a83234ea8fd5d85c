/*
 * Turns the player's settings into JSON and back, keeping volumes on a grid of tenths both ways.
 * Reading checks each known key and hands over a result only when all pass; writing compares with
 * a default record. StepVolume does the rounding for volumes read from JSON.
 */
#include "flow/PlayerSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/storage/Json.h"

namespace flow {
namespace {

constexpr const char* kMusicVolume = "musicVolume";
constexpr const char* kEffectsVolume = "effectsVolume";
constexpr const char* kReducedMotion = "reducedMotion";

bool ParseVolume(const nlohmann::ordered_json& object, const char* key, float& out,
                 std::string& why) {
  auto it = object.find(key);
  if (it == object.end()) return true;
  // The comparisons are negated so that a NaN, which fails both, is refused as well.
  if (!it->is_number() || !(it->get<double>() >= 0.0) || !(it->get<double>() <= 1.0)) {
    why = std::string("\"") + kSettingsKey + "\" \"" + key + "\" must be a number from 0 to 1, got " +
          engine::JsonExcerpt(*it);
    return false;
  }
  // Zero steps only snaps to the grid: 0.75 gives 7.5, rounds to 8 and is kept as 0.8.
  out = StepVolume(static_cast<float>(it->get<double>()), 0);
  return true;
}

}  // namespace

bool ParsePlayerSettings(const nlohmann::ordered_json& value, PlayerSettings& settings,
                         std::string& why) {
  if (!value.is_object()) {
    why = std::string("\"") + kSettingsKey + "\" must be an object";
    return false;
  }
  // Filled apart from the caller's settings, so a bad key leaves those untouched, while a missing
  // one ends up at its default.
  PlayerSettings read;
  if (!ParseVolume(value, kMusicVolume, read.musicVolume, why) ||
      !ParseVolume(value, kEffectsVolume, read.effectsVolume, why)) {
    return false;
  }
  if (auto it = value.find(kReducedMotion); it != value.end()) {
    if (!it->is_boolean()) {
      why = std::string("\"") + kSettingsKey + "\" \"" + kReducedMotion +
            "\" must be true or false, got " + engine::JsonExcerpt(*it);
      return false;
    }
    read.reducedMotion = it->get<bool>();
  }
  settings = read;
  return true;
}

// Written in tenths as a double, so the file says 0.8 and not 0.800000011920929.
double Tenths(float volume) { return std::round(static_cast<double>(volume) * 10.0) / 10.0; }

nlohmann::ordered_json PlayerSettingsJson(const PlayerSettings& settings) {
  const PlayerSettings defaults;
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  // Comparing floats exactly works for a volume from StepVolume: full is 10 / 10, exactly the
  // default 1.
  if (settings.musicVolume != defaults.musicVolume) out[kMusicVolume] = Tenths(settings.musicVolume);
  if (settings.effectsVolume != defaults.effectsVolume) out[kEffectsVolume] = Tenths(settings.effectsVolume);
  if (settings.reducedMotion != defaults.reducedMotion) out[kReducedMotion] = settings.reducedMotion;
  return out;
}

float StepVolume(float volume, int steps) {
  // Whole tenths divided once: 7 / 10 is the float nearest 0.7, as a file's 0.7 reads.
  const float tenths = std::round(volume * 10.0f) + static_cast<float>(steps);
  // Clamped after the step: 0.9 and 3 steps make 12 tenths, cut to 10.
  return std::clamp(tenths, 0.0f, 10.0f) / 10.0f;
}

}  // namespace flow
