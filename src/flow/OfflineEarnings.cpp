/*
 * Pays the player for time away from the game. Update waits for a running level and greets once,
 * then notes the wall clock at intervals; Leave notes it too, and Return greets again. Greet turns
 * the time since the last note into pending coins, and Collect moves those to the balance. The
 * AwayRecord in ExtrasStore carries the last time seen and the pending coins between these steps;
 * each step reads it, changes it and writes it back whole.
 */
#include "flow/OfflineEarnings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "content/UpgradeKind.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "flow/EarningRate.h"
#include "flow/ExtrasStore.h"
#include "flow/GameManager.h"
#include "flow/StateManager.h"
#include "simulation/director/Coordinator.h"
#include "simulation/director/CurrentDirector.h"
#include "ui/UIManager.h"

namespace flow {
namespace {

constexpr int64_t kMostCoins = std::numeric_limits<int32_t>::max();

// Adds in 64 bits and clamps to 0 and the int32 maximum, so -50 and 30 give 0, not -20.
int32_t SaturatedSum(int32_t coins, int32_t more) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{coins} + more, 0, kMostCoins));
}

}  // namespace

int32_t AwayCoins(double coinsPerSecond, int64_t seconds) {
  // Written as a negated comparison so that NaN is refused too; infinity needs the second test.
  if (!(coinsPerSecond > 0.0) || !std::isfinite(coinsPerSecond) || seconds <= 0) return 0;
  const double coins = std::floor(coinsPerSecond * AwayTerms::kShare *
                                  static_cast<double>(std::min(seconds, AwayTerms::kMostAwaySeconds)));
  // Compared as doubles before the cast, since converting a double beyond the int32 range is
  // undefined.
  return coins >= static_cast<double>(kMostCoins) ? static_cast<int32_t>(kMostCoins)
                                                   : static_cast<int32_t>(coins);
}

OfflineEarnings::OfflineEarnings(engine::WallClock* clock) : clock(clock) {}

ExtrasStore* OfflineEarnings::Store() const {
  StateManager* state = StateManager::Instance();
  return state != nullptr ? state->GetGameObject().GetComponent<ExtrasStore>() : nullptr;
}

int32_t OfflineEarnings::PendingCoins() const {
  const ExtrasStore* store = Store();
  return store != nullptr ? store->GetAway().pendingCoins : 0;
}

void OfflineEarnings::Update() {
  if (clock == nullptr) return;
  // The engine's clock only spaces the notes; the time away is measured with the wall clock.
  const double now = GetWorld().GetTime().RealClock();
  if (!greeted) {
    // The start's greeting waits for the level, whose rate it pays.
    if (GetWorld().GetSystem<simulation::CurrentDirector>().Get() == nullptr) return;
    greeted = true;
    lastNote = now;
    Greet();
    return;
  }
  if (now - lastNote < AwayTerms::kNoteEverySeconds) return;
  lastNote = now;
  NoteClock();
}

void OfflineEarnings::Leave() {
  // A repeated Leave does nothing, so the first one's time stands.
  if (clock == nullptr || away) return;
  away = true;
  NoteClock();
}

void OfflineEarnings::Return() {
  if (!away) return;
  away = false;
  // Restarts the interval, since the greeting below notes the time itself.
  lastNote = GetWorld().GetTime().RealClock();
  // Before the first level there is nothing to greet with yet; the start's greeting comes.
  if (greeted) Greet();
}

void OfflineEarnings::NoteClock() {
  ExtrasStore* store = Store();
  if (clock == nullptr || store == nullptr) return;
  // The whole record is read and written back, so the pending coins survive a change of time.
  AwayRecord record = store->GetAway();
  record.lastSeen = clock->UnixSeconds();
  store->SetAway(record);
}

double OfflineEarnings::Rate() {
  // When set, this function replaces both the simulation and the cache.
  if (earningRate) return earningRate();
  const GameManager* game = GameManager::Instance();
  const StateManager* state = StateManager::Instance();
  const ExtrasStore* store = Store();
  if (game == nullptr || state == nullptr) return 0.0;
  const int32_t level = game->CurrentLevel();
  const int32_t templateIndex = game->TemplateIndexOf(level);
  if (templateIndex < 0) return 0.0;
  std::vector<int32_t> levels;
  for (content::UpgradeKind kind : content::kUpgradeKinds) levels.push_back(state->GetLevel(kind));
  const truck::TruckRecord truck = store != nullptr ? store->GetTruck() : truck::TruckRecord();
  // The key holds what the rate is taken to depend on: template, upgrade levels and truck
  // purchases. The template index stands in for the level, so with 5 templates levels 2 and 7
  // share a rate if the rest is equal. Anything new that affects the rate has to join the key, or
  // an old rate would be returned.
  const auto key = std::make_tuple(templateIndex, levels, truck.purchases);
  if (auto found = rates.find(key); found != rates.end()) return found->second;
  const double rate = SimulateEarningRate(
      game->LevelData()[static_cast<size_t>(templateIndex)], *state, truck);
  rates[key] = rate;
  return rate;
}

void OfflineEarnings::Greet() {
  ExtrasStore* store = Store();
  if (clock == nullptr || store == nullptr) return;
  AwayRecord record = store->GetAway();
  const int64_t now = clock->UnixSeconds();
  // No time noted (a fresh save) or a clock set back: nothing to count, only a new start.
  int64_t seconds = 0;
  // Last seen at 1000 and now 4600 gives 3600 seconds; now at 900 leaves 0.
  if (record.lastSeen && now >= *record.lastSeen) seconds = now - *record.lastSeen;
  int32_t earned = 0;
  // A shorter gap earns nothing, and Rate, which may run a simulation, is not called for it; the
  // last time seen still moves on below.
  if (seconds >= AwayTerms::kLeastAwaySeconds) {
    earned = AwayCoins(Rate(), seconds);
    engine::LogInfo("Welcome back: " + std::to_string(seconds) + " s away, " +
                    std::to_string(earned) + " coins earned");
  }
  // Adds to coins not yet collected: 40 pending and 25 earned show as 65. The record is stored
  // before the screen appears, so coins left uncollected are offered again at the next greeting.
  record.pendingCoins = SaturatedSum(record.pendingCoins, earned);
  record.lastSeen = now;
  store->SetAway(record);
  if (record.pendingCoins <= 0) return;
  if (game_ui::UIManager* ui = game_ui::UIManager::Instance()) {
    ui->ShowWelcomeBack(record.pendingCoins, [self = engine::Ref<OfflineEarnings>(this)] {
      if (OfflineEarnings* earnings = self.Get()) earnings->Collect();
    });
  }
}

void OfflineEarnings::Collect() {
  ExtrasStore* store = Store();
  StateManager* state = StateManager::Instance();
  if (store == nullptr || state == nullptr) return;
  AwayRecord record = store->GetAway();
  // Collecting sets the pending coins to 0, so a second call pays nothing.
  if (record.pendingCoins <= 0) return;
  // Coins first: a crash between the two writes pays twice rather than never.
  state->SetCoins(SaturatedSum(state->GetCoins(), record.pendingCoins));
  record.pendingCoins = 0;
  if (clock != nullptr) record.lastSeen = clock->UnixSeconds();
  store->SetAway(record);
  // The balance changed outside the director, so a running level is asked to refresh its UI.
  if (auto* director = GetWorld().GetSystem<simulation::CurrentDirector>().Get()) {
    director->UpdateUI();
  }
}

}  // namespace flow
