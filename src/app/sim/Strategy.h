#pragma once
// The simulated players' choices, over a snapshot of the shop: what could be bought next, at
// what price, and a rough return for each. A strategy names the item it wants next; the run
// buys it when the coins cover it, or waits (a saver waits on purpose).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

struct ShopItem {
  std::string name;   // an UpgradeKind's name, or "truck" for a truck segment
  int32_t price = 0;
  bool affordable = false;
  bool progress = true;  // counts towards completion (a boost does not)
  // Rough relative rise in income per second if bought now (income tiers scale every
  // payment; chefs and machines the kitchen's capacity, which pays only part of the time).
  double gain = 0.0;
};

// Only items a player could buy now or after saving up: refused ones are left out.
struct Shop {
  int32_t coins = 0;
  std::vector<ShopItem> items;

  bool AnyProgressAffordable() const;
};

class Strategy {
 public:
  virtual ~Strategy() = default;
  // The index of the item wanted next, or nothing to wait.
  virtual std::optional<size_t> Choose(const Shop& shop) const = 0;
};

// The built-in strategies' names, in the order the summary lists them.
const std::vector<std::string>& BuiltInStrategies();
// nullptr for an unknown name.
std::unique_ptr<Strategy> MakeStrategy(std::string_view name);

}  // namespace sim
