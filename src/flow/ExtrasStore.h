#pragma once
// What the saved progress record (gameStore.json, whose 15 keys other tools read) has no room
// for, in a second small file beside it, gameExtras.json: per level index, the truck's start
// coins and bought segments; and the wall clock when the game was last seen running, with the
// coins earned while away that the player has been shown but not yet collected. Written
// through, atomically, at every change; read once at start-up with the same care as the
// record (size limit, regular files only, a broken file kept aside as gameExtras.json.bad with
// one error line, defaults).
//
//   {"levels":{"2":{"truckStartCoinsGiven":true,"truckSegments":[-1,0,-1]}},
//    "away":{"lastSeen":1767000000,"pendingCoins":120},
//    "settings":{"musicVolume":0.6}}
//
// A segment is -1 for one bought at the front, or the index of the offer taken. lastSeen is
// whole seconds since 1970 UTC; "away" is left out until the game has a wall clock, and
// "settings" (PlayerSettings.h) while every setting is at its default.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/storage/WholeFile.h"
#include "flow/PlayerSettings.h"
#include "flow/SaveFile.h"
#include "truck/TruckProgress.h"

namespace flow {

struct AwayRecord {
  std::optional<int64_t> lastSeen;  // wall clock, seconds; none: never seen with a clock
  int32_t pendingCoins = 0;         // earned while away, shown, not yet collected
  friend bool operator==(const AwayRecord&, const AwayRecord&) = default;
};

struct GameExtras {
  std::map<int32_t, truck::TruckRecord> trucks;  // by level index
  AwayRecord away;
  PlayerSettings settings;
  friend bool operator==(const GameExtras&, const GameExtras&) = default;
};

class ExtrasStore : public engine::Component, public truck::TruckProgress {
 public:
  static constexpr const char* kFileName = "gameExtras.json";
  static constexpr size_t kMaxFileBytes = size_t{1} << 20;
  // Far beyond any truck a player grows; a longer list is not one of ours.
  static constexpr size_t kMaxSegments = 256;

  // An empty folder keeps the extras in memory only.
  explicit ExtrasStore(std::filesystem::path dataFolder);
  ~ExtrasStore() override;

  // Loads the file and offers itself to the truck.
  void Awake() override;

  // The level whose record GetTruck and SetTruck mean (the game manager sets it).
  void SetCurrentLevel(int32_t level) { currentLevel = level; }
  int32_t CurrentLevel() const { return currentLevel; }

  truck::TruckRecord GetTruck() const override;
  void SetTruck(const truck::TruckRecord& record) override;

  const AwayRecord& GetAway() const { return extras.away; }
  void SetAway(const AwayRecord& record);

  const PlayerSettings& GetSettings() const { return extras.settings; }
  void SetSettings(const PlayerSettings& settings);

  const GameExtras& Extras() const { return extras; }
  const std::filesystem::path& FilePath() const { return filePath; }
  void SetWriteFaultHook(engine::WriteFaultHook hook) { writeFault = std::move(hook); }
  void SetReadFaultHook(ReadFaultHook hook) { readFault = std::move(hook); }

  static std::string Serialize(const GameExtras& extras);

 private:
  void Load();
  void Store();

  std::filesystem::path dataFolder;
  std::filesystem::path filePath;
  GameExtras extras;
  int32_t currentLevel = 0;
  engine::WriteFaultHook writeFault;
  ReadFaultHook readFault;
  bool writeFailing = false;
};

}  // namespace flow
