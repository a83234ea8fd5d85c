#pragma once
// The saved-progress store: holds the one GameState and mirrors it to gameStore.json in the
// data folder. Write-through: every setter rewrites the whole file before it returns, so the
// file is always the record as of the last setter.
//
// Broken files and failed writes never stop play: a file that cannot be read is kept aside
// as gameStore.json.bad and the game starts from a new record; a file with bad values loads
// the rest and a copy of it is kept the same way; a failed write keeps the record in memory,
// logs once, and the next setter (or the game's end) tries again. The write is atomic, so a
// crash leaves the previous record or the new one, never a mix.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/scene/Singleton.h"
#include "engine/storage/WholeFile.h"
#include "flow/GameState.h"
#include "flow/SaveFile.h"
#include "simulation/director/ProgressStore.h"

namespace flow {

// It is also the store the level's director reads and writes (registered at Initialize).
class StateManager : public engine::Singleton<StateManager>, public simulation::ProgressStore {
 public:
  static constexpr const char* kTypeName = "StateManager";
  static constexpr const char* kFileName = "gameStore.json";
  static constexpr const char* kBrokenSuffix = ".bad";
  // A record is a few hundred bytes; anything far beyond is not one.
  static constexpr size_t kMaxFileBytes = size_t{1} << 20;

  // An empty folder keeps the progress in memory only, with an error line.
  explicit StateManager(std::filesystem::path dataFolder);
  // Tries once more to write a record whose last write failed.
  ~StateManager() override;

  void Initialize() override;

  // The game level the player is on (not an upgrade's).
  int32_t GetLevel() const { return gameState.level; }
  void SetLevel(int32_t level);
  int32_t GetCoins() const override { return gameState.coins; }
  void SetCoins(int32_t coins) override;
  int32_t GetLevel(content::UpgradeKind kind) const override {
    return gameState.upgradeLevels[kind];
  }
  void SetLevel(content::UpgradeKind kind, int32_t level) override;
  bool GetHasFinished() const override { return gameState.hasFinished; }
  void SetHasFinished(bool hasFinished) override;
  bool GetMusicOn() const { return gameState.musicOn; }
  void SetMusicOn(bool musicOn);
  bool GetSoundEffectsOn() const { return gameState.soundEffectsOn; }
  void SetSoundEffectsOn(bool soundEffectsOn);
  bool GetVibrationOn() const { return gameState.vibrationOn; }
  void SetVibrationOn(bool vibrationOn);
  bool GetTermsAccepted() const { return gameState.termsAccepted; }
  void SetTermsAccepted(bool hasAccepted);
  bool GetTutorial1Finished() const override { return gameState.tutorial1Finished; }
  void SetTutorial1Finished(bool hasFinished) override;
  bool GetTutorial2Finished() const override { return gameState.tutorial2Finished; }
  void SetTutorial2Finished(bool hasFinished) override;

  // The move to another level, in one write: its index, the coins it starts with, a fresh set
  // of upgrade levels (each level's tables are its own) and not finished. Settings and
  // tutorial flags stay.
  void EnterLevel(int32_t level, int32_t coins);

  // Back to a new game, written at once. Nothing in play calls it.
  void ResetAll();

  const std::filesystem::path& GameStatePath() const { return gameStatePath; }
  const GameState& State() const { return gameState; }
  // Whether the last write failed (the record is then only in memory).
  bool IsWriteFailing() const { return writeFailing; }
  // Lets tests break the writes at any step, for real.
  void SetWriteFaultHook(engine::WriteFaultHook hook) { writeFault = std::move(hook); }
  // Lets tests fail read attempts (numbered from 1) with an errno; set before the object wakes.
  using ReadFaultHook = flow::ReadFaultHook;
  void SetReadFaultHook(ReadFaultHook hook) { readFault = std::move(hook); }

 private:
  void LoadGameData();
  void StoreGameData();

  std::filesystem::path dataFolder;
  std::filesystem::path gameStatePath;
  GameState gameState;
  engine::WriteFaultHook writeFault;
  ReadFaultHook readFault;
  bool writeFailing = false;
};

}  // namespace flow
