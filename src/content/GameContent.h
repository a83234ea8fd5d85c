#pragma once
// Everything the start-up scene is made from: the level templates in play order and the
// managers' authored settings.
#include <filesystem>
#include <memory>
#include <vector>

#include "content/LevelDefinition.h"
#include "content/StartupSettings.h"

namespace content {

struct GameContent {
  std::filesystem::path folder;
  // In the order of game.json's levelData; shared, since each level's template keeps its own.
  std::vector<std::shared_ptr<const LevelDefinition>> levels;
  StartupSettings startup;
};

}  // namespace content
