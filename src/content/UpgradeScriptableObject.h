#pragma once
// One tier of an upgrade table, as the level file authors it: what it costs and what it gives
// (the income factor, the boost seconds; the chef, machine and merge tables use only the
// price).
#include <cstdint>
#include <vector>

namespace content {

struct UpgradeScriptableObject {
  int32_t price = 0;
  float value = 0.0f;
};

// A whole table, in its authored order: tier n is bought at saved level n.
using UpgradeTable = std::vector<UpgradeScriptableObject>;

}  // namespace content
