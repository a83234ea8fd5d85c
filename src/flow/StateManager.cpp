#include "flow/StateManager.h"

#include <chrono>
#include <cstdint>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/Json.h"
#include "engine/storage/QuotedPath.h"
#include "flow/GameStateJson.h"
#include "simulation/director/DirectorLinks.h"
#include "ui/UIManager.h"

namespace flow {
namespace {

// The first name beside the file that is free: gameStore.json.bad, then .bad.2 and on. Never
// one already taken, however many are kept.
std::filesystem::path FreeBrokenName(const std::filesystem::path& file) {
  std::filesystem::path candidate = file;
  candidate += StateManager::kBrokenSuffix;
  for (uint64_t n = 2;; ++n) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) break;
    candidate = file;
    candidate += std::string(StateManager::kBrokenSuffix) + "." + std::to_string(n);
  }
  return candidate;
}

// A read that fails for a moment (an interrupted or busy device) is tried again before the
// file is judged broken. `fault` (tests) may fail an attempt as the system would.
engine::StorageResult<std::string> ReadSave(const std::filesystem::path& file,
                                            const StateManager::ReadFaultHook& fault) {
  constexpr int kTries = 3;
  for (int attempt = 1;; ++attempt) {
    const int injected = fault ? fault(attempt) : 0;
    auto text = injected != 0
                    ? engine::StorageResult<std::string>(engine::StorageStatus::Failure(
                          engine::StorageError::Unreadable,
                          "could not read " + engine::QuotedPath(file) + ": " +
                              std::generic_category().message(injected)))
                    : engine::ReadWholeFile(file, StateManager::kMaxFileBytes);
    if (text.Error() != engine::StorageError::Unreadable || attempt == kTries) return text;
    std::this_thread::sleep_for(std::chrono::milliseconds(20 * attempt));
  }
}

const char* JsonTypeName(const nlohmann::ordered_json& value) { return value.type_name(); }

}  // namespace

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
  GetWorld().GetSystem<simulation::DirectorLinks>().SetProgress(this);
}

void StateManager::LoadGameData() {
  gameState = GameState();
  if (gameStatePath.empty()) return;
  // What a crashed writer left beside the file goes; a live writer's is never touched.
  engine::RemoveStaleTempFiles(gameStatePath);
  const auto text = ReadSave(gameStatePath, readFault);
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
  std::string problems;
  gameState = GameStateFromJson(parsed.Value(), [&](std::string_view key, const std::string& why) {
    if (!problems.empty()) problems += "; ";
    problems += "\"" + std::string(key) + "\" " + why;
  });
  if (problems.empty()) return;
  // The next save drops the bad values: a copy keeps the player's bytes as they were.
  const std::filesystem::path copy = FreeBrokenName(gameStatePath);
  const engine::StorageStatus kept = engine::WriteFileAtomic(copy, text.Value());
  engine::LogError("Saved progress " + engine::QuotedPath(gameStatePath) + ": " + problems +
                   (kept.Ok() ? "; kept a copy of the file as " + engine::QuotedPath(copy)
                              : "; could not keep a copy (" + kept.Message() + ")"));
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
