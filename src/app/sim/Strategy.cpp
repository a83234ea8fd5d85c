#include "app/sim/Strategy.h"

#include <limits>

namespace sim {

bool Shop::AnyProgressAffordable() const {
  for (const ShopItem& item : items) {
    if (item.progress && item.affordable) return true;
  }
  return false;
}

namespace {

// The cheapest affordable item that counts towards completion; ties go to the earlier one.
std::optional<size_t> CheapestAffordable(const Shop& shop) {
  std::optional<size_t> best;
  for (size_t i = 0; i < shop.items.size(); ++i) {
    const ShopItem& item = shop.items[i];
    if (!item.progress || !item.affordable) continue;
    if (!best || item.price < shop.items[*best].price) best = i;
  }
  return best;
}

class Greedy : public Strategy {
 public:
  std::optional<size_t> Choose(const Shop& shop) const override { return CheapestAffordable(shop); }
};

// Saves for the item with the most return per coin, affordable or not.
class BestReturn : public Strategy {
 public:
  std::optional<size_t> Choose(const Shop& shop) const override {
    std::optional<size_t> best;
    double bestScore = -1.0;
    for (size_t i = 0; i < shop.items.size(); ++i) {
      const ShopItem& item = shop.items[i];
      if (!item.progress) continue;
      // Everything must be bought to finish: a small floor keeps a zero-return item in line.
      const double gain = item.gain + 0.01;
      const double score =
          item.price > 0 ? gain / item.price : std::numeric_limits<double>::infinity();
      if (score > bestScore) {
        best = i;
        bestScore = score;
      }
    }
    return best;
  }
};

// Waits for the most expensive item that still counts towards completion.
class Saver : public Strategy {
 public:
  std::optional<size_t> Choose(const Shop& shop) const override {
    std::optional<size_t> best;
    for (size_t i = 0; i < shop.items.size(); ++i) {
      const ShopItem& item = shop.items[i];
      if (!item.progress) continue;
      if (!best || item.price > shop.items[*best].price) best = i;
    }
    return best;
  }
};

// A boost whenever one can be bought, then the cheapest upgrades with what is left.
class Booster : public Strategy {
 public:
  std::optional<size_t> Choose(const Shop& shop) const override {
    for (size_t i = 0; i < shop.items.size(); ++i) {
      if (!shop.items[i].progress && shop.items[i].affordable) return i;
    }
    return CheapestAffordable(shop);
  }
};

}  // namespace

const std::vector<std::string>& BuiltInStrategies() {
  static const std::vector<std::string> names{"greedy", "return", "saver", "booster"};
  return names;
}

std::unique_ptr<Strategy> MakeStrategy(std::string_view name) {
  if (name == "greedy") return std::make_unique<Greedy>();
  if (name == "return") return std::make_unique<BestReturn>();
  if (name == "saver") return std::make_unique<Saver>();
  if (name == "booster") return std::make_unique<Booster>();
  return nullptr;
}

}  // namespace sim
