#pragma once
// One run of the game: the loaded content, the World with the start-up scene, the local
// publisher SDK and haptics the managers are handed, and the sound: the mixer and the player
// the game's cues reach. The headless runner and the window both start the game through it;
// whoever runs it renders the mixer (a device, a file) after calling UpdateAudio.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "audio/SoundPlayer.h"
#include "content/GameContent.h"
#include "engine/audio/Mixer.h"
#include "engine/scene/World.h"
#include "engine/services/DesktopHaptics.h"
#include "engine/services/LocalPublisherSdk.h"
#include "engine/services/WallClock.h"
#include "engine/storage/FolderLock.h"
#include "flow/GameServices.h"
#include "flow/ExtrasStore.h"
#include "flow/OfflineEarnings.h"
#include "session/GatedHaptics.h"
#include "simulation/director/Coordinator.h"

namespace app {

struct SessionOptions {
  uint64_t seed = 1;
  std::filesystem::path dataFolder;
  std::filesystem::path contentFolder;  // empty: the content folder the build knows
  int32_t level = -1;                   // a level index to start instead of the saved one
  // The calendar for earnings while away (DeviceClock() for a player); none: nothing paid, and
  // the run stays the same for a seed.
  engine::WallClock* wallClock = nullptr;
  // The device that vibrates (a browser's); null: the desktop's counting stand-in. Either
  // way the player's vibration setting is asked first. Must outlive the session.
  engine::Haptics* deviceHaptics = nullptr;
};

// The device's wall clock, for sessions a player plays.
engine::WallClock& DeviceClock();

class GameSession {
 public:
  // Takes the data folder for this game, loads the content and builds the start-up scene; the
  // first level follows once the SDK reports ready, in the next frame. nullptr with a one-line
  // error when the content is bad or another game already uses the folder.
  static std::unique_ptr<GameSession> Create(const SessionOptions& options, std::string* error);
  // Notes the wall clock: the game was last seen now.
  ~GameSession();

  engine::World& World() { return world; }
  // The level being played and the template it was built from; -1 before the first level.
  int32_t LevelIndex() const;
  int32_t TemplateIndex() const;
  // The current level's director, or nullptr (before the first level, or between levels).
  simulation::Coordinator* Director();

  engine::audio::Mixer& Mixer() { return mixer; }
  game_audio::SoundPlayer& Sounds() { return sounds; }
  // The counting stand-in (it counts nothing when a device was given).
  const engine::DesktopHaptics& Haptics() const { return haptics; }
  // The settings and the game's pause applied to the sound; call before each render.
  void UpdateAudio(bool suspended = false);
  // Whether the game can be seen (a minimised window, a hidden page); call every display frame
  // or at each change. Leaving notes the wall clock; coming back pays the time away.
  void SetSuspended(bool suspended);
  bool Suspended() const { return suspended; }

 private:
  GameSession(engine::FolderLock lock, content::GameContent gameContent,
              const SessionOptions& options);

  // Held for the whole run, released last: one game per data folder.
  engine::FolderLock folderLock;
  // Declared first: level templates share their definitions, which outlive the World.
  content::GameContent gameContent;
  // Before the World: its links point at the player until the World is gone.
  engine::audio::Mixer mixer;
  game_audio::SoundPlayer sounds;
  engine::World world;
  // After the World: the SDK posts into it, and goes first on the way out.
  engine::LocalPublisherSdk sdk;
  engine::DesktopHaptics haptics;
  GatedHaptics gatedHaptics;
  flow::GameServices services;
  engine::Ref<flow::OfflineEarnings> offlineEarnings;
  engine::Ref<flow::ExtrasStore> extrasStore;  // the volumes and reduced motion live there
  bool suspended = false;
};

}  // namespace app
