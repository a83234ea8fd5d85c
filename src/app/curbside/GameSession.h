#pragma once
// One run of the game: the loaded content, the World with the start-up scene, and the local
// publisher SDK and haptics the managers are handed. The headless runner and the window
// both start the game through it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "content/GameContent.h"
#include "engine/scene/World.h"
#include "engine/services/DesktopHaptics.h"
#include "engine/services/LocalPublisherSdk.h"
#include "engine/storage/FolderLock.h"
#include "flow/GameServices.h"
#include "simulation/director/Coordinator.h"

namespace app {

struct SessionOptions {
  uint64_t seed = 1;
  std::filesystem::path dataFolder;
  std::filesystem::path contentFolder;  // empty: the content folder the build knows
  int32_t level = -1;                   // a level index to start instead of the saved one
};

class GameSession {
 public:
  // Takes the data folder for this game, loads the content and builds the start-up scene; the
  // first level follows once the SDK reports ready, in the next frame. nullptr with a one-line
  // error when the content is bad or another game already uses the folder.
  static std::unique_ptr<GameSession> Create(const SessionOptions& options, std::string* error);

  engine::World& World() { return world; }
  // The level being played and the template it was built from; -1 before the first level.
  int32_t LevelIndex() const;
  int32_t TemplateIndex() const;
  // The current level's director, or nullptr (before the first level, or between levels).
  simulation::Coordinator* Director();

 private:
  GameSession(engine::FolderLock lock, content::GameContent gameContent,
              const SessionOptions& options);

  // Held for the whole run, released last: one game per data folder.
  engine::FolderLock folderLock;
  // Declared first: level templates share their definitions, which outlive the World.
  content::GameContent gameContent;
  engine::World world;
  // After the World: the SDK posts into it, and goes first on the way out.
  engine::LocalPublisherSdk sdk;
  engine::DesktopHaptics haptics;
  flow::GameServices services;
};

}  // namespace app
