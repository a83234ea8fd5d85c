#pragma once
// The six purchases as one idea: every per-purchase table in the game (saved levels, price
// tables, buttons, report keys, script actions) is indexed by UpgradeKind, so a new kind is a
// row here and a row in each table, not edits in every caller. The order is the buttons'.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace content {

enum class UpgradeKind : uint8_t { Chef, Machine, Income, Popularity, Chef2, Machine2 };

inline constexpr size_t kUpgradeKindCount = 6;

inline constexpr std::array<UpgradeKind, kUpgradeKindCount> kUpgradeKinds{
    UpgradeKind::Chef,       UpgradeKind::Machine, UpgradeKind::Income,
    UpgradeKind::Popularity, UpgradeKind::Chef2,   UpgradeKind::Machine2};

// Why a purchase is refused; None: it may be bought. The director decides it (one check for
// every caller); screens only say it.
enum class PurchaseRefusal : uint8_t { None, Paused, MaxLevel, Rule, TooFewCoins };

// One value per kind, indexed by kind.
template <class T>
struct PerUpgrade {
  std::array<T, kUpgradeKindCount> values{};

  constexpr T& operator[](UpgradeKind kind) { return values[static_cast<size_t>(kind)]; }
  constexpr const T& operator[](UpgradeKind kind) const {
    return values[static_cast<size_t>(kind)];
  }
  bool operator==(const PerUpgrade&) const = default;
};

struct UpgradeKindInfo {
  UpgradeKind kind;
  std::string_view name;      // "chef", for lines and reports
  std::string_view table;     // the level file's price table ("chefUpgrades")
  std::string_view levelKey;  // the saved level's key ("chefLevel")
  std::string_view action;    // the director's operation and script action ("UpgradeChef")
  int32_t startLevel;         // a new game's saved level
  bool reuseLastUpgrade;      // past the table's end, the last tier is sold again
  // The level is complete once every counted kind is this many levels short of its table's
  // end or closer; -1: the kind does not count.
  int32_t finishShortOfEnd;
  // What the kind's own rule is missing when it refuses (PurchaseRefusal::Rule), in the
  // button's words; empty for a kind without a rule.
  std::string_view ruleShortfall;
};

inline constexpr std::array<UpgradeKindInfo, kUpgradeKindCount> kUpgradeKindInfo{{
    {UpgradeKind::Chef, "chef", "chefUpgrades", "chefLevel", "UpgradeChef", 1, false, 0,
     "one chef per counter"},
    {UpgradeKind::Machine, "machine", "machineUpgrades", "machineLevel", "UpgradeMachine", 1, false,
     0, "no room for a grill"},
    {UpgradeKind::Income, "income", "incomeUpgrades", "incomeLevel", "UpgradeIncome", 1, false, 0, ""},
    {UpgradeKind::Popularity, "popularity", "popularityUpgrades", "popularityLevel",
     "UpgradePopularity", 0, true, -1, "boost running"},
    {UpgradeKind::Chef2, "chef2", "chef2Upgrades", "chef2Level", "MergeChefs", 0, false, 1,
     "needs a level-1 chef"},
    {UpgradeKind::Machine2, "machine2", "machine2Upgrades", "machine2Level", "MergeMachines", 0,
     false, 1, "needs a level-1 grill"},
}};

constexpr const UpgradeKindInfo& Info(UpgradeKind kind) {
  return kUpgradeKindInfo[static_cast<size_t>(kind)];
}

// A new game's level of every kind.
constexpr PerUpgrade<int32_t> StartLevels() {
  PerUpgrade<int32_t> levels;
  for (UpgradeKind kind : kUpgradeKinds) levels[kind] = Info(kind).startLevel;
  return levels;
}

// The kind whose director operation (and script action) is `action`.
constexpr std::optional<UpgradeKind> KindOfAction(std::string_view action) {
  for (const UpgradeKindInfo& info : kUpgradeKindInfo) {
    if (info.action == action) return info.kind;
  }
  return std::nullopt;
}

}  // namespace content
