/*
 * Builds one playable session and ties its settings, sound and saved progress together. Create
 * takes the folder lock, loads the content and only then constructs the session, so a failure in
 * either leaves no half-built game. The constructor builds the start-up scene, then hooks the
 * settings screen and the sound player to the state manager and the extras store through small
 * closures. Those look their target up at each call and fall back to a default when it is gone.
 * Later changes of visibility, and the destructor, reach the offline earnings component as Leave
 * or Return.
 */
#include "session/GameSession.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include "content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/render/MotionPreference.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/StartupScene.h"
#include "flow/StateManager.h"
#include "simulation/director/CurrentDirector.h"
#include "simulation/director/DirectorLinks.h"
#include "ui/GameControls.h"
#include "ui/GameSettings.h"

namespace app {
namespace {

// "gameStore.json.20250101-093000": where a reset keeps the old record, so a mistaken reset
// can be undone by hand. A name already taken gets a counter.
std::filesystem::path DatedCopyName(const std::filesystem::path& file) {
  // The stamp is local time to the second, so two resets within one second would share a name: the
  // second becomes "gameStore.json.20250101-093000.2".
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::filesystem::path name = file;
  name += std::string(".") + stamp;
  std::error_code ignored;
  // With an error code, exists() returns false instead of throwing when the path cannot be
  // checked. The loop then ends, and the caller's copy_file reports the trouble.
  for (int n = 2; std::filesystem::exists(name, ignored); ++n) {
    name = file;
    name += std::string(".") + stamp + "." + std::to_string(n);
  }
  return name;
}

// The settings screen's questions, answered by the saved progress and, for what the record
// has no keys for (volumes, reduced motion), the extras beside it.
void WireSettings(engine::World& world, const engine::Ref<flow::ExtrasStore>& extras) {
  auto& settings = world.GetSystem<game_ui::GameSettings>();
  settings.version = CURBSIDE_VERSION;
  // The closures outlive this function, so they hold the Ref by value and resolve it each time.
  // Without a state manager a setting reads as on.
  settings.get = [extras](game_ui::Setting setting) {
    const flow::StateManager* state = flow::StateManager::Instance();
    if (state == nullptr) return true;
    switch (setting) {
      case game_ui::Setting::Music:
        return state->GetMusicOn();
      case game_ui::Setting::SoundEffects:
        return state->GetSoundEffectsOn();
      case game_ui::Setting::Vibration:
        return state->GetVibrationOn();
      case game_ui::Setting::ReducedMotion: {
        const flow::ExtrasStore* store = extras.Get();
        return store != nullptr && store->GetSettings().reducedMotion;
      }
    }
    return true;
  };
  settings.set = [&world, extras](game_ui::Setting setting, bool on) {
    flow::StateManager* state = flow::StateManager::Instance();
    if (state == nullptr) return;
    switch (setting) {
      case game_ui::Setting::Music:
        state->SetMusicOn(on);
        break;
      case game_ui::Setting::SoundEffects:
        state->SetSoundEffectsOn(on);
        break;
      case game_ui::Setting::Vibration:
        state->SetVibrationOn(on);
        break;
      case game_ui::Setting::ReducedMotion:
        // The settings are read whole, changed in one field and stored whole, so the volumes
        // survive. The World's MotionPreference needs its own update, because the constructor
        // copies the stored value into it just once.
        if (flow::ExtrasStore* store = extras.Get()) {
          flow::PlayerSettings settings = store->GetSettings();
          settings.reducedMotion = on;
          store->SetSettings(settings);
          world.GetSystem<engine::MotionPreference>().setting = on;
        }
        break;
    }
  };
  settings.getVolume = [extras](game_ui::Volume volume) {
    const flow::ExtrasStore* store = extras.Get();
    if (store == nullptr) return 1.0f;
    return volume == game_ui::Volume::Music ? store->GetSettings().musicVolume
                                            : store->GetSettings().effectsVolume;
  };
  // Like the reduced motion switch, this rewrites the whole record with one volume changed. The
  // level passes through StepVolume with zero steps before it is stored.
  settings.setVolume = [extras](game_ui::Volume volume, float level) {
    flow::ExtrasStore* store = extras.Get();
    if (store == nullptr) return;
    flow::PlayerSettings settings = store->GetSettings();
    (volume == game_ui::Volume::Music ? settings.musicVolume : settings.effectsVolume) =
        flow::StepVolume(level, 0);
    store->SetSettings(settings);
  };
  settings.resetProgress = [&world] {
    flow::StateManager* state = flow::StateManager::Instance();
    if (state == nullptr) return;
    const std::filesystem::path& file = state->GameStatePath();
    std::error_code error;
    // A game that has not saved yet has no file to copy, so the reset goes straight ahead.
    if (!file.empty() && std::filesystem::is_regular_file(file, error)) {
      const std::filesystem::path copy = DatedCopyName(file);
      // copy_file refuses to overwrite an existing target by default. Any error ends the reset
      // before ResetAll, so progress is wiped only after the copy has succeeded.
      std::filesystem::copy_file(file, copy, error);
      if (error) {
        engine::LogError("Reset: could not keep a copy of " + file.string() + ": " +
                         error.message() + "; progress kept");
        return;
      }
      engine::LogInfo("Reset: the old progress is kept as " + copy.filename().string());
    }
    state->ResetAll();
    // Must follow ResetAll, so that the game starts from the cleared state.
    world.GetSystem<game_ui::GameControls>().StartGame();
  };
}

}  // namespace

std::unique_ptr<GameSession> GameSession::Create(const SessionOptions& options,
                                                 std::string* error) {
  // Two games on one folder would overwrite each other's saves: the second one stops here.
  engine::FolderLock lock;
  // The result of creating the folder is ignored, because Acquire decides whether the session may
  // go on. An empty path takes no lock at all.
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
  // The constructor is private, which rules out make_unique. The lock moves into the session and
  // stays held until the session ends; on the earlier returns it simply goes out of scope.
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
      gatedHaptics(options.deviceHaptics != nullptr ? *options.deviceHaptics : haptics,
                   [] {
                     const flow::StateManager* state = flow::StateManager::Instance();
                     return state == nullptr || state->State().vibrationOn;
                   }),
      services{sdk, gatedHaptics, options.dataFolder, options.wallClock} {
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
  // Set before the scene is built, so whatever the scene creates already finds the player.
  world.GetSystem<simulation::DirectorLinks>().sounds = &sounds;
  const flow::StartupScene scene = flow::BuildStartupScene(world, gameContent, services);
  extrasStore = scene.stateManager->GetComponent<flow::ExtrasStore>();
  WireSettings(world, extrasStore);
  // These two have to wait for the scene, since they capture a copy of extrasStore. With no store
  // the volume is full.
  sounds.musicVolume = [store = extrasStore] {
    return store.Get() != nullptr ? store.Get()->GetSettings().musicVolume : 1.0f;
  };
  sounds.effectsVolume = [store = extrasStore] {
    return store.Get() != nullptr ? store.Get()->GetSettings().effectsVolume : 1.0f;
  };
  if (const flow::ExtrasStore* store = extrasStore.Get()) {
    world.GetSystem<engine::MotionPreference>().setting = store->GetSettings().reducedMotion;
  }
  if (auto* game = scene.gameManager->GetComponent<flow::GameManager>()) {
    // Still in time here: the first level starts in a later frame, once the SDK reports ready.
    game->developerStartLevel = options.level;
  }
  offlineEarnings = scene.offlineEarnings->GetComponent<flow::OfflineEarnings>();
}

GameSession::~GameSession() {
  // The destructor body runs before the members are destroyed, so the World and this component
  // still exist.
  if (flow::OfflineEarnings* earnings = offlineEarnings.Get()) earnings->Leave();
}

engine::WallClock& DeviceClock() {
  // Created on the first call and kept until the process ends, so a session can hold its address
  // for its whole life.
  static engine::SystemWallClock clock;
  return clock;
}

void GameSession::SetSuspended(bool now) {
  // Callers may report every display frame, but only a change counts: false, true, true, false
  // gives one Leave and one Return.
  if (now == suspended) return;
  suspended = now;
  flow::OfflineEarnings* earnings = offlineEarnings.Get();
  if (earnings == nullptr) return;
  if (suspended) {
    earnings->Leave();
  } else {
    earnings->Return();
  }
}

simulation::Coordinator* GameSession::Director() {
  return world.GetSystem<simulation::CurrentDirector>().Get();
}

void GameSession::UpdateAudio(bool suspended) {
  // The parameter hides the member of the same name, so what the caller passes decides, not the
  // last SetSuspended. A time scale of exactly 0 has the same effect as suspended.
  sounds.Update(suspended || world.GetTime().TimeScale() == 0.0f);
}

int32_t GameSession::LevelIndex() const {
  const flow::GameManager* game = flow::GameManager::Instance();
  return game != nullptr ? game->CurrentLevel() : -1;
}

int32_t GameSession::TemplateIndex() const {
  const flow::GameManager* game = flow::GameManager::Instance();
  const int32_t level = LevelIndex();
  // A level of -1 never reaches TemplateIndexOf.
  return game != nullptr && level >= 0 ? game->TemplateIndexOf(level) : -1;
}

}  // namespace app
