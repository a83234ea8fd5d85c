#pragma once
// Loads content/: game.json (the level list and the start-up settings), products.json,
// templates.json (chefs and machines) and every level template game.json names. The first problem
// stops the load and comes back as one line naming the file and the field; the loader itself logs
// nothing, the caller decides (the app exits 2).
#include <filesystem>
#include <string>

#include "content/GameContent.h"

namespace content {

inline constexpr const char* kGameFileName = "game.json";

struct ContentResult {
  GameContent content;
  std::string error;  // empty on success
  bool Ok() const { return error.empty(); }
};

// The content folder: the source tree's for a program run from the build tree, else the one
// installed beside the program (share/curbside-kitchen/content next to its bin folder).
std::filesystem::path DefaultContentFolder();

ContentResult LoadGameContent(const std::filesystem::path& folder);

// Adds one level template file to `content`, whose templates must already be loaded (the
// level's chefPrefab and machinePrefab must name one); the error line, or empty. `label` is
// how the line names the file.
std::string LoadLevelInto(GameContent& content, const std::filesystem::path& file,
                          const std::string& label);

}  // namespace content
