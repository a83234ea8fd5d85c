#pragma once
// Purchases as the saved progress shows them: after each step, the upgrade levels that went up
// and the truck segments that were bought on the level being played. A recording keeps them
// as a check beside its state hashes; a replay derives them again and compares.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "content/UpgradeKind.h"
#include "session/ReplayFile.h"

namespace engine {
class World;
}

namespace app {

class PurchaseWatch {
 public:
  // The step's purchases, in the kinds' order, the truck's last; none before a level is up
  // or on the step that enters a new level (its levels start over).
  std::vector<ReplayEntry> AfterStep(engine::World& world);

 private:
  int32_t levelIndex = -1;
  std::array<int32_t, content::kUpgradeKindCount> levels{};
  size_t segments = 0;
};

}  // namespace app
