#pragma once
// What the settings and pause menu ask of the game above the screens: the three saved
// settings, starting anew, quitting and the version shown. The app fills these in; unset, a
// setting reads as on and a press does nothing (and no Quit is offered: phones and browsers
// have no quitting).
#include <functional>
#include <string>

#include "engine/scene/WorldSystem.h"

namespace game_ui {

enum class Setting { Music, SoundEffects, Vibration };

struct GameSettings : public engine::WorldSystem {
  std::function<bool(Setting)> get;
  std::function<void(Setting, bool)> set;
  std::function<void()> resetProgress;
  std::function<void()> quit;
  std::string version;

  bool Get(Setting setting) const { return !get || get(setting); }
  void Set(Setting setting, bool on) const {
    if (set) set(setting, on);
  }
};

}  // namespace game_ui
