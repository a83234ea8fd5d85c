#pragma once
// One tier of an upgrade table, as the level template authors it: what it costs and what it
// gives (the income factor, the boost seconds; the chef, machine and merge tables use only the
// price).
#include <cstdint>
#include <vector>

#include "content/UpgradeTier.h"

namespace simulation {

struct UpgradeScriptableObject {
  int32_t price = 0;
  float value = 0.0f;

  static UpgradeScriptableObject FromTier(const content::UpgradeTier& tier) {
    return UpgradeScriptableObject{tier.price, tier.value};
  }
  // A whole table, in its authored order.
  static std::vector<UpgradeScriptableObject> FromTiers(
      const std::vector<content::UpgradeTier>& tiers) {
    std::vector<UpgradeScriptableObject> table;
    table.reserve(tiers.size());
    for (const content::UpgradeTier& tier : tiers) table.push_back(FromTier(tier));
    return table;
  }
};

}  // namespace simulation
