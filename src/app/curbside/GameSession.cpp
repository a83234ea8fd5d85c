#include "app/curbside/GameSession.h"

#include <utility>

#include "content/ContentLoader.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/StartupScene.h"

namespace app {

std::unique_ptr<GameSession> GameSession::Create(uint64_t seed,
                                                 const std::filesystem::path& dataFolder,
                                                 const std::filesystem::path& contentFolder,
                                                 std::string* error) {
  content::ContentResult loaded = content::LoadGameContent(
      contentFolder.empty() ? content::DefaultContentFolder() : contentFolder);
  if (!loaded.Ok()) {
    *error = loaded.error;
    return nullptr;
  }
  return std::unique_ptr<GameSession>(new GameSession(std::move(loaded.content), seed, dataFolder));
}

GameSession::GameSession(content::GameContent loadedContent, uint64_t seed,
                         const std::filesystem::path& dataFolder)
    : gameContent(std::move(loadedContent)),
      world(seed),
      sdk(world, dataFolder),
      services{sdk, haptics, dataFolder} {
  flow::BuildStartupScene(world, gameContent, services);
}

int32_t GameSession::LevelIndex() const {
  const flow::GameManager* game = flow::GameManager::Instance();
  return game != nullptr ? game->CurrentLevel() : -1;
}

int32_t GameSession::TemplateIndex() const {
  const flow::GameManager* game = flow::GameManager::Instance();
  const int32_t level = LevelIndex();
  return game != nullptr && level >= 0 ? game->TemplateIndexOf(level) : -1;
}

}  // namespace app
