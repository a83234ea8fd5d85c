#pragma once
// The six purchases as one idea: every per-purchase table in the game (saved levels, price
// tables, buttons, report keys, script actions) is indexed by UpgradeKind, so a new kind is a
// row here and a row in each table, not edits in every caller. The order is the buttons'.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace content {

enum class UpgradeKind : uint8_t { Chef, Machine, Income, Popularity, Chef2, Machine2 };

inline constexpr size_t kUpgradeKindCount = 6;

inline constexpr std::array<UpgradeKind, kUpgradeKindCount> kUpgradeKinds{
    UpgradeKind::Chef,       UpgradeKind::Machine, UpgradeKind::Income,
    UpgradeKind::Popularity, UpgradeKind::Chef2,   UpgradeKind::Machine2};

// One value per kind, indexed by kind.
template <class T>
struct PerUpgrade {
  std::array<T, kUpgradeKindCount> values{};

  T& operator[](UpgradeKind kind) { return values[static_cast<size_t>(kind)]; }
  const T& operator[](UpgradeKind kind) const { return values[static_cast<size_t>(kind)]; }
  bool operator==(const PerUpgrade&) const = default;
};

struct UpgradeKindInfo {
  UpgradeKind kind;
  std::string_view name;        // "chef", for lines and reports
  std::string_view table;       // the level file's price table ("chefUpgrades")
  std::string_view levelKey;    // the saved level's key ("chefLevel")
  std::string_view action;      // the director's operation and script action ("UpgradeChef")
  int32_t startLevel;           // a new game's saved level
  bool reuseLastUpgrade;        // past the table's end, the last tier is sold again
};

inline constexpr std::array<UpgradeKindInfo, kUpgradeKindCount> kUpgradeKindInfo{{
    {UpgradeKind::Chef, "chef", "chefUpgrades", "chefLevel", "UpgradeChef", 1, false},
    {UpgradeKind::Machine, "machine", "machineUpgrades", "machineLevel", "UpgradeMachine", 1,
     false},
    {UpgradeKind::Income, "income", "incomeUpgrades", "incomeLevel", "UpgradeIncome", 1, false},
    {UpgradeKind::Popularity, "popularity", "popularityUpgrades", "popularityLevel",
     "UpgradePopularity", 0, true},
    {UpgradeKind::Chef2, "chef2", "chef2Upgrades", "chef2Level", "MergeChefs", 0, false},
    {UpgradeKind::Machine2, "machine2", "machine2Upgrades", "machine2Level", "MergeMachines", 0,
     false},
}};

constexpr const UpgradeKindInfo& Info(UpgradeKind kind) {
  return kUpgradeKindInfo[static_cast<size_t>(kind)];
}

}  // namespace content
