/*
 * Fills a JSON object with the state of a run at its end: time and level first, then the
 * restaurant's figures, then saved progress and purchases. All three functions write into the same
 * ordered_json, which keeps keys in the order they were added, so the order of the calls is the
 * order of the output. A missing director, truck, state manager or driver does not drop a key: a
 * neutral value is written instead, and each report has the same set of keys.
 */
#include "session/RunReport.h"

#include <cstdio>
#include <string>

#include "content/UpgradeKind.h"
#include "engine/scene/WorldHash.h"
#include "flow/StateManager.h"
#include "session/GameSession.h"
#include "session/HeadlessDriver.h"
#include "session/LevelTruck.h"
#include "simulation/director/DirectorStats.h"

namespace app {
namespace {

// The restaurant at the end of the run: totals since the start, the current level's agents,
// stations and truck segments, the saved balance and a hash of the whole world.
void AddRestaurantReport(GameSession& session, nlohmann::ordered_json& report) {
  engine::World& world = session.World();
  const auto& stats = world.GetSystem<simulation::DirectorStats>();
  report["pedestriansSpawned"] = stats.pedestriansSpawned;
  report["buyersSpawned"] = stats.buyersSpawned;
  report["ordersPlaced"] = stats.ordersPlaced;
  report["ordersServed"] = stats.ordersServed;
  report["coinsEarned"] = stats.coinsEarned;
  const flow::StateManager* state = flow::StateManager::Instance();
  report["coins"] = state != nullptr ? state->GetCoins() : 0;
  const simulation::Coordinator* director = session.Director();
  // These sizes count list entries, whether or not each Ref still finds its object.
  report["chefs"] = director != nullptr ? director->Chefs().size() : 0;
  report["machines"] = director != nullptr ? director->Machines().size() : 0;
  report["counters"] = director != nullptr ? director->Counters().size() : 0;
  const truck::Truck* truck = LevelTruck(world);
  report["truckSegments"] = truck != nullptr ? truck->TruckParts().size() : 0;
  report["speed"] = director != nullptr ? director->Speed() : 1.0f;
  // Sixteen hex digits and the closing zero. The padding keeps the width fixed, so 255 would read
  // 00000000000000ff. The hash is stored as text because many JSON readers hold numbers as
  // doubles, which are exact only up to 2^53.
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx",
                static_cast<unsigned long long>(engine::HashWorld(world)));
  report["stateHash"] = hash;
}

// The saved upgrade levels, the completion event and what the script's purchases did.
void AddProgressReport(engine::World& world, const HeadlessDriver* driver,
                       nlohmann::ordered_json& report) {
  const flow::StateManager* state = flow::StateManager::Instance();
  // The keys come from each kind's own info, so a kind added to kUpgradeKinds is reported without
  // a change here.
  for (content::UpgradeKind kind : content::kUpgradeKinds) {
    report[std::string(content::Info(kind).levelKey)] =
        state != nullptr ? state->GetLevel(kind) : 0;
  }
  report["hasFinished"] = state != nullptr && state->GetHasFinished();
  const double completedAt = world.GetSystem<simulation::DirectorStats>().completedAt;
  // A negative time means not completed and becomes null, while 0.0 stays a real time. Both arms
  // are wrapped because the conditional operator needs one common type.
  report["completedAt"] =
      completedAt >= 0.0 ? nlohmann::ordered_json(completedAt) : nlohmann::ordered_json(nullptr);
  report["purchasesMade"] = driver != nullptr ? driver->PurchasesMade() : 0;
  report["purchasesRefused"] = driver != nullptr ? driver->PurchasesRefused() : 0;
}

}  // namespace

void AddRunReport(GameSession& session, const HeadlessDriver* driver,
                  nlohmann::ordered_json& report) {
  engine::World& world = session.World();
  report["frames"] = world.GetTime().FrameCount();
  report["gameSeconds"] = world.GetTime().Clock();
  report["levelIndex"] = session.LevelIndex();
  report["templateIndex"] = session.TemplateIndex();
  AddRestaurantReport(session, report);
  AddProgressReport(world, driver, report);
}

}  // namespace app
