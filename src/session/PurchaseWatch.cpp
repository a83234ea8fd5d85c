#include "session/PurchaseWatch.h"

#include "engine/scene/World.h"
#include "flow/GameManager.h"
#include "flow/StateManager.h"
#include "truck/TruckProgress.h"

namespace app {

std::vector<ReplayEntry> PurchaseWatch::AfterStep(engine::World& world) {
  std::vector<ReplayEntry> bought;
  const flow::StateManager* state = flow::StateManager::Instance();
  const flow::GameManager* game = flow::GameManager::Instance();
  if (state == nullptr || game == nullptr) return bought;
  const int32_t level = game->CurrentLevel();
  const std::vector<int32_t> truck = world.GetSystem<truck::TruckLinks>().Store().GetTruck().purchases;
  // The first look only learns where things stand, as does the step that enters a level.
  const bool sameLevel = level >= 0 && level == levelIndex;
  const uint64_t frame = world.GetTime().FrameCount();
  for (size_t i = 0; i < content::kUpgradeKindCount; ++i) {
    const content::UpgradeKind kind = content::kUpgradeKinds[i];
    const int32_t now = state->GetLevel(kind);
    // A purchase raises its level by one; a reset or a new level only ever lowers levels.
    if (sameLevel && now > levels[i]) {
      bought.push_back(ReplayEntry{.frame = frame,
                                   .kind = ReplayEntry::Kind::Purchase,
                                   .purchase = std::string(content::Info(kind).action),
                                   .value = now});
    }
    levels[i] = now;
  }
  for (size_t i = segments; sameLevel && i < truck.size(); ++i) {
    const bool front = truck[i] == truck::TruckRecord::kFront;
    bought.push_back(ReplayEntry{.frame = frame,
                                 .kind = ReplayEntry::Kind::Purchase,
                                 .purchase = front ? "BuyTruckPart" : "BuyTruckPart2",
                                 .value = truck[i]});
  }
  segments = truck.size();
  levelIndex = level;
  return bought;
}

}  // namespace app
