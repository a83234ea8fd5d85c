/*
 * Starts one game and answers questions about it while it runs. Create locks the data folder,
 * loads the content and only then constructs the session, so a failure at either step leaves no
 * half-built game. The constructor wires sound, haptics and services together before it builds the
 * start-up scene that uses them. Later calls look up the current director and GameManager each
 * time, since they may be missing or change between levels.
 */
#include "app/curbside/GameSession.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "content/ContentLoader.h"
#include "engine/core/Log.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/StartupScene.h"
#include "flow/StateManager.h"
#include "simulation/director/DirectorLinks.h"
#include "simulation/director/CurrentDirector.h"

namespace app {

std::unique_ptr<GameSession> GameSession::Create(const SessionOptions& options,
                                                 std::string* error) {
  // Two games on one folder would overwrite each other's saves: the second one stops here.
  engine::FolderLock lock;
  // Without a data folder there is nothing to lock. A failure to create the folder is not reported
  // here; the status from Acquire decides. On failure error is written through, so it must not be
  // null.
  if (!options.dataFolder.empty()) {
    std::error_code ignored;
    std::filesystem::create_directories(options.dataFolder, ignored);
    if (const engine::StorageStatus taken = lock.Acquire(options.dataFolder); !taken.Ok()) {
      *error = taken.Message();
      return nullptr;
    }
  }
  content::ContentResult loaded = content::LoadGameContent(
      options.contentFolder.empty() ? content::DefaultContentFolder() : options.contentFolder);
  if (!loaded.Ok()) {
    *error = loaded.error;
    return nullptr;
  }
  // The constructor is private, which std::make_unique could not call.
  return std::unique_ptr<GameSession>(
      new GameSession(std::move(lock), std::move(loaded.content), options));
}

GameSession::GameSession(engine::FolderLock lock, content::GameContent loadedContent,
                         const SessionOptions& options)
    : folderLock(std::move(lock)),
      gameContent(std::move(loadedContent)),
      sounds(mixer, game_audio::GameSounds()),
      world(options.seed),
      sdk(world, options.dataFolder),
      gatedHaptics(haptics,
                   [] {
                     // The setting is looked up through the instance, which can be null; vibration
                     // then counts as on, as sound and music do below.
                     const flow::StateManager* state = flow::StateManager::Instance();
                     return state == nullptr || state->State().vibrationOn;
                   }),
      services{sdk, gatedHaptics, options.dataFolder} {
  // Warnings are only logged; content that loaded with them still starts the game.
  for (const std::string& warning : gameContent.warnings) engine::LogError(warning);
  // The settings are read at every cue and render, so a toggle is heard at once.
  sounds.effectsOn = [] {
    const flow::StateManager* state = flow::StateManager::Instance();
    return state == nullptr || state->GetSoundEffectsOn();
  };
  sounds.musicOn = [] {
    const flow::StateManager* state = flow::StateManager::Instance();
    return state == nullptr || state->GetMusicOn();
  };
  // Set before the scene is built, so whatever the scene creates can already find the sounds.
  world.GetSystem<simulation::DirectorLinks>().sounds = &sounds;
  const flow::StartupScene scene = flow::BuildStartupScene(world, gameContent, services);
  if (auto* game = scene.gameManager->GetComponent<flow::GameManager>()) {
    // Set before the World runs a frame, and so before the first level starts; -1 keeps the saved
    // level.
    game->developerStartLevel = options.level;
  }
}

simulation::Coordinator* GameSession::Director() {
  return world.GetSystem<simulation::CurrentDirector>().Get();
}

void GameSession::UpdateAudio(bool suspended) {
  // A time scale of zero, a paused game, silences updates the same way as a suspended window.
  sounds.Update(suspended || world.GetTime().TimeScale() == 0.0f);
}

int32_t GameSession::LevelIndex() const {
  const flow::GameManager* game = flow::GameManager::Instance();
  return game != nullptr ? game->CurrentLevel() : -1;
}

int32_t GameSession::TemplateIndex() const {
  const flow::GameManager* game = flow::GameManager::Instance();
  const int32_t level = LevelIndex();
  // Before the first level the index is -1, which must not reach TemplateIndexOf.
  return game != nullptr && level >= 0 ? game->TemplateIndexOf(level) : -1;
}

}  // namespace app
