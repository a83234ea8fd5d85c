#include "flow/StateManager.h"

#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/Json.h"
#include "engine/storage/QuotedPath.h"
#include "flow/GameStateJson.h"
#include "simulation/director/DirectorLinks.h"

namespace flow {
namespace {

// The first name beside the file that is free: gameStore.json.bad, then .bad.2 and on.
std::filesystem::path FreeBrokenName(const std::filesystem::path& file) {
  std::filesystem::path candidate = file;
  candidate += StateManager::kBrokenSuffix;
  for (int n = 2; n < 1000; ++n) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) break;
    candidate = file;
    candidate += std::string(StateManager::kBrokenSuffix) + "." + std::to_string(n);
  }
  return candidate;
}

const char* JsonTypeName(const nlohmann::ordered_json& value) { return value.type_name(); }

}  // namespace

StateManager::StateManager(std::filesystem::path dataFolder) : dataFolder(std::move(dataFolder)) {}

void StateManager::Initialize() {
  if (dataFolder.empty()) {
    engine::LogError("StateManager: no data folder given; progress is kept in memory only");
  } else {
    gameStatePath = dataFolder / kFileName;
  }
  LoadGameData();
  GetWorld().GetSystem<simulation::DirectorLinks>().SetProgress(this);
}

void StateManager::LoadGameData() {
  gameState = GameState();
  if (gameStatePath.empty()) return;
  const auto text = engine::ReadWholeFile(gameStatePath);
  if (text.Error() == engine::StorageError::NotFound) {
    engine::LogInfo("No GameState found, generating new one.");
    return;
  }
  if (!text.Ok()) {
    KeepBrokenFile(text.Message());
    return;
  }
  if (text.Value().empty()) {
    KeepBrokenFile("the file is empty");
    return;
  }
  const auto parsed = engine::ParseJson(text.Value(), gameStatePath.string());
  if (!parsed.Ok()) {
    KeepBrokenFile(parsed.Message());
    return;
  }
  if (!parsed.Value().is_object()) {
    KeepBrokenFile(std::string("it holds a JSON ") + JsonTypeName(parsed.Value()) +
                   ", not an object");
    return;
  }
  gameState = GameStateFromJson(parsed.Value(), [&](std::string_view key, const std::string& why) {
    engine::LogError("Saved progress " + engine::QuotedPath(gameStatePath) + ": \"" +
                     std::string(key) + "\" " + why);
  });
}

void StateManager::KeepBrokenFile(const std::string& problem) {
  const std::filesystem::path kept = FreeBrokenName(gameStatePath);
  std::error_code error;
  std::filesystem::rename(gameStatePath, kept, error);
  std::string line = "Saved progress " + engine::QuotedPath(gameStatePath) +
                     " could not be loaded (" + problem + "); ";
  if (error) {
    line += "could not keep it aside as " + engine::QuotedPath(kept) + " (" + error.message() +
            "), so the next save replaces it; ";
  } else {
    line += "kept it as " + engine::QuotedPath(kept) + "; ";
  }
  line += "starting from a new game";
  engine::LogError(line);
}

void StateManager::StoreGameData() {
  if (gameStatePath.empty()) return;
  const engine::StorageStatus status =
      engine::WriteFileAtomic(gameStatePath, SerializeGameState(gameState), writeFault);
  if (status.Ok()) {
    if (writeFailing)
      engine::LogInfo("Saved progress written again to " + engine::QuotedPath(gameStatePath));
    writeFailing = false;
    return;
  }
  // One line per run of failures: a full disk would otherwise log at every payment.
  if (!writeFailing) {
    engine::LogError("Saved progress not written: " + status.Message() +
                     "; play goes on and the next change tries again");
  }
  writeFailing = true;
}

void StateManager::SetLevel(int32_t level) {
  gameState.level = level;
  StoreGameData();
}
void StateManager::SetCoins(int32_t coins) {
  gameState.coins = coins;
  StoreGameData();
}
void StateManager::SetLevel(content::UpgradeKind kind, int32_t level) {
  gameState.upgradeLevels[kind] = level;
  StoreGameData();
}
void StateManager::SetHasFinished(bool hasFinished) {
  gameState.hasFinished = hasFinished;
  StoreGameData();
}
void StateManager::SetMusicOn(bool musicOn) {
  gameState.musicOn = musicOn;
  StoreGameData();
}
void StateManager::SetSoundEffectsOn(bool soundEffectsOn) {
  gameState.soundEffectsOn = soundEffectsOn;
  StoreGameData();
}
void StateManager::SetTermsAccepted(bool hasAccepted) {
  gameState.termsAccepted = hasAccepted;
  StoreGameData();
}
void StateManager::SetTutorial1Finished(bool hasFinished) {
  gameState.tutorial1Finished = hasFinished;
  StoreGameData();
}
void StateManager::SetTutorial2Finished(bool hasFinished) {
  gameState.tutorial2Finished = hasFinished;
  StoreGameData();
}

void StateManager::ResetAll() {
  gameState = GameState();
  StoreGameData();
}

}  // namespace flow
