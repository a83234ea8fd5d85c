#pragma once
// Everything the start-up scene is made from: the level templates in play order, the product
// kinds and agent and station templates they use, and the managers' authored settings.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/LevelDefinition.h"
#include "content/ProductDefinition.h"
#include "content/StartupSettings.h"
#include "content/TemplateDefinitions.h"

namespace content {

struct GameContent {
  std::filesystem::path folder;
  // In the order of game.json's levelData; shared, since each level's template keeps its own.
  std::vector<std::shared_ptr<const LevelDefinition>> levels;
  std::vector<ProductDefinition> products;
  TemplateDefinitions templates;
  StartupSettings startup;
  // Problems that leave the content playable, one line each; the game logs them at start.
  std::vector<std::string> warnings;
};

}  // namespace content
