/*
 * Keeps the progress record in memory and writes the whole of it to disk after each change.
 * Initialize picks the path, loads the record and then offers it to the level's director. Setters
 * change memory first and then call StoreGameData, so getters give the new value even when the
 * write fails. An empty path stands for memory-only play and turns both loading and storing into
 * no-ops, while writeFailing remembers the last outcome for logging, the on-screen notice and the
 * retry at destruction.
 */
#include "flow/StateManager.h"

#include <cstdint>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/Json.h"
#include "engine/storage/QuotedPath.h"
#include "flow/GameStateJson.h"
#include "flow/SaveFile.h"
#include "simulation/director/DirectorLinks.h"
#include "ui/UIManager.h"

namespace flow {

StateManager::StateManager(std::filesystem::path dataFolder) : dataFolder(std::move(dataFolder)) {}

StateManager::~StateManager() {
  // The game is closing: one more try for a record that could not be written.
  if (writeFailing) StoreGameData();
}

void StateManager::Initialize() {
  if (dataFolder.empty()) {
    engine::LogError("StateManager: no data folder given; progress is kept in memory only");
  } else {
    gameStatePath = dataFolder / kFileName;
  }
  LoadGameData();
  // Registered after loading, so the director cannot read the record through this link before the
  // saved values are in.
  GetWorld().GetSystem<simulation::DirectorLinks>().SetProgress(this);
}

void StateManager::LoadGameData() {
  // Defaults go in first, so each early return below leaves a complete new record.
  gameState = GameState();
  if (gameStatePath.empty()) return;
  bool notFound = false;
  std::string bytes;
  const auto parsed = LoadJsonObject(gameStatePath, kMaxFileBytes, readFault, "Saved progress",
                                     "a new game", &notFound, &bytes);
  if (notFound) {
    engine::LogInfo("No GameState found, generating new one.");
    return;
  }
  // LoadJsonObject has already moved the file aside and logged why.
  if (!parsed) return;
  std::string problems;
  // Called with a key and a reason for a bad value; the reasons are joined so that one log line
  // carries them all.
  gameState = GameStateFromJson(*parsed, [&](std::string_view key, const std::string& why) {
    if (!problems.empty()) problems += "; ";
    problems += "\"" + std::string(key) + "\" " + why;
  });
  if (problems.empty()) return;
  // The next save drops the bad values: a copy keeps the player's bytes as they were.
  const std::filesystem::path copy = FreeBrokenName(gameStatePath);
  // Copied, not moved: the original stays in place until the next save, and these are the bytes as
  // read, not the repaired record.
  const engine::StorageStatus kept = engine::WriteFileAtomic(copy, bytes);
  engine::LogError("Saved progress " + engine::QuotedPath(gameStatePath) + ": " + problems +
                   (kept.Ok() ? "; kept a copy of the file as " + engine::QuotedPath(copy)
                              : "; could not keep a copy (" + kept.Message() + ")"));
}

void StateManager::StoreGameData() {
  if (gameStatePath.empty()) return;
  const engine::StorageStatus status =
      engine::WriteFileAtomic(gameStatePath, SerializeGameState(gameState), writeFault);
  if (status.Ok()) {
    // Only the change from failing to working is reported. Two failures and then a success give
    // one error line, one info line, and the notice switched on once and off once.
    if (writeFailing) {
      engine::LogInfo("Saved progress written again to " + engine::QuotedPath(gameStatePath));
      if (game_ui::UIManager* ui = game_ui::UIManager::Instance()) ui->SetSaveFailing(false);
    }
    writeFailing = false;
    return;
  }
  // One line per run of failures: a full disk would otherwise log at every payment.
  if (!writeFailing) {
    engine::LogError("Saved progress not written: " + status.Message() +
                     "; play goes on and the next change tries again");
    if (game_ui::UIManager* ui = game_ui::UIManager::Instance()) ui->SetSaveFailing(true);
  }
  writeFailing = true;
}

// An unchanged value is written as well, so any setter call serves as a retry after a failed
// write.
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
void StateManager::SetVibrationOn(bool vibrationOn) {
  gameState.vibrationOn = vibrationOn;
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

// Calling the separate setters instead would write several times, and a crash between them could
// leave the new level with the old coins or upgrades.
void StateManager::EnterLevel(int32_t level, int32_t coins) {
  gameState.level = level;
  gameState.coins = coins;
  gameState.upgradeLevels = content::StartLevels();
  gameState.hasFinished = false;
  StoreGameData();
}

// Unlike EnterLevel, this also puts the sound, vibration, terms and tutorial flags back to their
// defaults.
void StateManager::ResetAll() {
  gameState = GameState();
  StoreGameData();
}

}  // namespace flow
