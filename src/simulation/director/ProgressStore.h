#pragma once
// The saved progress as the director reads and writes it: coins, the upgrade levels (one per
// kind), the completion flag and the two tutorial flags. The game's store writes through on
// every setter; the director keeps no copy and reads anew in each operation.
#include <cstdint>

#include "content/UpgradeKind.h"

namespace simulation {

class ProgressStore {
 public:
  virtual int32_t GetCoins() const = 0;
  virtual void SetCoins(int32_t coins) = 0;
  virtual int32_t GetLevel(content::UpgradeKind kind) const = 0;
  virtual void SetLevel(content::UpgradeKind kind, int32_t level) = 0;
  virtual bool GetHasFinished() const = 0;
  virtual void SetHasFinished(bool hasFinished) = 0;
  virtual bool GetTutorial1Finished() const = 0;
  virtual void SetTutorial1Finished(bool hasFinished) = 0;
  virtual bool GetTutorial2Finished() const = 0;
  virtual void SetTutorial2Finished(bool hasFinished) = 0;

  // Each kind by name.
  int32_t GetChefLevel() const { return GetLevel(content::UpgradeKind::Chef); }
  void SetChefLevel(int32_t level) { SetLevel(content::UpgradeKind::Chef, level); }
  int32_t GetChef2Level() const { return GetLevel(content::UpgradeKind::Chef2); }
  void SetChef2Level(int32_t level) { SetLevel(content::UpgradeKind::Chef2, level); }
  int32_t GetMachineLevel() const { return GetLevel(content::UpgradeKind::Machine); }
  void SetMachineLevel(int32_t level) { SetLevel(content::UpgradeKind::Machine, level); }
  int32_t GetMachine2Level() const { return GetLevel(content::UpgradeKind::Machine2); }
  void SetMachine2Level(int32_t level) { SetLevel(content::UpgradeKind::Machine2, level); }
  int32_t GetIncomeLevel() const { return GetLevel(content::UpgradeKind::Income); }
  void SetIncomeLevel(int32_t level) { SetLevel(content::UpgradeKind::Income, level); }
  int32_t GetPopularityLevel() const { return GetLevel(content::UpgradeKind::Popularity); }
  void SetPopularityLevel(int32_t level) { SetLevel(content::UpgradeKind::Popularity, level); }

 protected:
  ~ProgressStore() = default;
};

// A store kept in memory only, with a new game's values: what a director uses in a world
// without the game's saved progress (demos, tools, tests). The levels are plain fields so a
// test can set them; kLevelFields maps each kind to its field.
class MemoryProgressStore final : public ProgressStore {
 public:
  int32_t GetCoins() const override { return coins; }
  void SetCoins(int32_t value) override { coins = value; }
  int32_t GetLevel(content::UpgradeKind kind) const override { return this->*kLevelFields[kind]; }
  void SetLevel(content::UpgradeKind kind, int32_t value) override {
    this->*kLevelFields[kind] = value;
  }
  bool GetHasFinished() const override { return hasFinished; }
  void SetHasFinished(bool value) override { hasFinished = value; }
  bool GetTutorial1Finished() const override { return tutorial1Finished; }
  void SetTutorial1Finished(bool value) override { tutorial1Finished = value; }
  bool GetTutorial2Finished() const override { return tutorial2Finished; }
  void SetTutorial2Finished(bool value) override { tutorial2Finished = value; }

  int32_t coins = 0;
  int32_t chefLevel = content::Info(content::UpgradeKind::Chef).startLevel;
  int32_t chef2Level = content::Info(content::UpgradeKind::Chef2).startLevel;
  int32_t machineLevel = content::Info(content::UpgradeKind::Machine).startLevel;
  int32_t machine2Level = content::Info(content::UpgradeKind::Machine2).startLevel;
  int32_t incomeLevel = content::Info(content::UpgradeKind::Income).startLevel;
  int32_t popularityLevel = content::Info(content::UpgradeKind::Popularity).startLevel;
  bool hasFinished = false;
  bool tutorial1Finished = false;
  bool tutorial2Finished = false;

 private:
  // In the kinds' order.
  static constexpr content::PerUpgrade<int32_t MemoryProgressStore::*> kLevelFields{
      {&MemoryProgressStore::chefLevel, &MemoryProgressStore::machineLevel,
       &MemoryProgressStore::incomeLevel, &MemoryProgressStore::popularityLevel,
       &MemoryProgressStore::chef2Level, &MemoryProgressStore::machine2Level}};
};

}  // namespace simulation
