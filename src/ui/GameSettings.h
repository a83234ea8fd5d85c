#pragma once
// What the settings and pause menu ask of the game above the screens: the saved toggles and
// volumes, starting anew, quitting and the version shown. The app fills these in; unset, a
// setting reads as on (reduced motion as off), a volume as full, and a press does nothing (and
// no Quit is offered: phones and browsers have no quitting).
#include <functional>
#include <string>

#include "engine/scene/WorldSystem.h"

namespace game_ui {

enum class Setting { Music, SoundEffects, Vibration, ReducedMotion };
enum class Volume { Music, Effects };

struct GameSettings : public engine::WorldSystem {
  std::function<bool(Setting)> get;
  std::function<void(Setting, bool)> set;
  std::function<float(Volume)> getVolume;  // 0..1
  std::function<void(Volume, float)> setVolume;
  std::function<void()> resetProgress;
  std::function<void()> quit;
  std::string version;

  bool Get(Setting setting) const { return get ? get(setting) : setting != Setting::ReducedMotion; }
  void Set(Setting setting, bool on) const {
    if (set) set(setting, on);
  }
  float GetVolume(Volume volume) const { return getVolume ? getVolume(volume) : 1.0f; }
  void SetVolume(Volume volume, float level) const {
    if (setVolume) setVolume(volume, level);
  }
};

}  // namespace game_ui
