#pragma once
// The saved progress as the director reads and writes it: coins, the six upgrade levels, the
// completion flag and the two tutorial flags. The game's store writes through on every
// setter; the director keeps no copy and reads anew in each operation.
#include <cstdint>

namespace simulation {

class ProgressStore {
 public:
  virtual int32_t GetCoins() const = 0;
  virtual void SetCoins(int32_t coins) = 0;
  virtual int32_t GetChefLevel() const = 0;
  virtual void SetChefLevel(int32_t level) = 0;
  virtual int32_t GetChef2Level() const = 0;
  virtual void SetChef2Level(int32_t level) = 0;
  virtual int32_t GetMachineLevel() const = 0;
  virtual void SetMachineLevel(int32_t level) = 0;
  virtual int32_t GetMachine2Level() const = 0;
  virtual void SetMachine2Level(int32_t level) = 0;
  virtual int32_t GetIncomeLevel() const = 0;
  virtual void SetIncomeLevel(int32_t level) = 0;
  virtual int32_t GetPopularityLevel() const = 0;
  virtual void SetPopularityLevel(int32_t level) = 0;
  virtual bool GetHasFinished() const = 0;
  virtual void SetHasFinished(bool hasFinished) = 0;
  virtual bool GetTutorial1Finished() const = 0;
  virtual void SetTutorial1Finished(bool hasFinished) = 0;
  virtual bool GetTutorial2Finished() const = 0;
  virtual void SetTutorial2Finished(bool hasFinished) = 0;

 protected:
  ~ProgressStore() = default;
};

// A store kept in memory only, with a new game's values: what a director uses in a world
// without the game's saved progress (demos, tools, tests).
class MemoryProgressStore final : public ProgressStore {
 public:
  int32_t GetCoins() const override { return coins; }
  void SetCoins(int32_t value) override { coins = value; }
  int32_t GetChefLevel() const override { return chefLevel; }
  void SetChefLevel(int32_t value) override { chefLevel = value; }
  int32_t GetChef2Level() const override { return chef2Level; }
  void SetChef2Level(int32_t value) override { chef2Level = value; }
  int32_t GetMachineLevel() const override { return machineLevel; }
  void SetMachineLevel(int32_t value) override { machineLevel = value; }
  int32_t GetMachine2Level() const override { return machine2Level; }
  void SetMachine2Level(int32_t value) override { machine2Level = value; }
  int32_t GetIncomeLevel() const override { return incomeLevel; }
  void SetIncomeLevel(int32_t value) override { incomeLevel = value; }
  int32_t GetPopularityLevel() const override { return popularityLevel; }
  void SetPopularityLevel(int32_t value) override { popularityLevel = value; }
  bool GetHasFinished() const override { return hasFinished; }
  void SetHasFinished(bool value) override { hasFinished = value; }
  bool GetTutorial1Finished() const override { return tutorial1Finished; }
  void SetTutorial1Finished(bool value) override { tutorial1Finished = value; }
  bool GetTutorial2Finished() const override { return tutorial2Finished; }
  void SetTutorial2Finished(bool value) override { tutorial2Finished = value; }

  int32_t coins = 0;
  int32_t chefLevel = 1;
  int32_t chef2Level = 0;
  int32_t machineLevel = 1;
  int32_t machine2Level = 0;
  int32_t incomeLevel = 1;
  int32_t popularityLevel = 0;
  bool hasFinished = false;
  bool tutorial1Finished = false;
  bool tutorial2Finished = false;
};

}  // namespace simulation
