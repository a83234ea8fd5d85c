/*
 * Plays one balance run by stepping a headless game session until the level completes or the time
 * limit is reached. Each frame queues finger input, steps the world, then reads the level's
 * director, saved state and truck; at each look the shop is rebuilt from them and a built-in
 * strategy may buy. Purchases are found by comparing levels and segments with the last ones seen,
 * so scripted and strategic buying are measured alike. The result can be turned into JSON and read
 * back, and both directions must agree on keys and positions.
 */
#include "app/sim/SimRun.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "app/sim/Strategy.h"
#include "content/UpgradeKind.h"
#include "engine/camera/Display.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiSystem.h"
#include "flow/StateManager.h"
#include "session/GameSession.h"
#include "session/HeadlessDriver.h"
#include "session/LevelTruck.h"
#include "session/PlayerScript.h"
#include "simulation/director/DirectorStats.h"

namespace sim {
namespace {

using content::UpgradeKind;
using simulation::Coordinator;
using simulation::PurchaseRefusal;

constexpr std::string_view kTruckItem = "truck";        // a segment at the front
constexpr std::string_view kOfferItem = "truck-offer";  // an offer's segment
constexpr std::string_view kScriptPrefix = "script:";
// A look buys at most this many items, so a free item cannot loop for ever.
constexpr int kMostPurchasesPerLook = 32;
// The level-2 chef and machine work about half as fast again: the rough capacity model's weight.
constexpr double kLevel2Weight = 1.5;
// Capacity pays only while the buyers outnumber it (mostly during boosts).
constexpr double kCapacityShare = 0.5;

// Swaps in a sink that counts error lines and drops the rest, for the life of the object.
class QuietLog {
 public:
  // SetLogSink hands back the sink it replaces, so the first call, with an empty sink, fetches the
  // one to restore. The new sink holds references to errors and first, which must outlive this
  // object.
  QuietLog(int& errors, std::string& first) : shown(engine::SetLogSink({})) {
    engine::SetLogSink([&errors, &first](const engine::LogLine& line) {
      if (line.level != engine::LogLevel::Error) return;
      if (errors++ == 0) first = line.text;
    });
  }
  ~QuietLog() { engine::SetLogSink(shown); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

 private:
  engine::LogSink shown;
};

// Handles whose agent is gone are skipped. One level-1 and one level-2 agent weigh 1 + 1.5 = 2.5.
template <class List>
double Weight(const List& agents) {
  double total = 0.0;
  for (const auto& agent : agents) {
    if (const auto* a = agent.Get()) total += a->level == 2 ? kLevel2Weight : 1.0;
  }
  return total;
}

// The scarcer side sets the capacity, so adding to the other side gains nothing. With 2 chefs and
// 3 machines, one more chef gives 0.5 * (3 / 2 - 1) = 0.25 and one more machine gives 0. With
// either side at zero there is no ratio to take, so the full share is returned.
double CapacityGain(double chefs, double machines, double addChefs, double addMachines) {
  const double before = std::min(chefs, machines);
  if (before <= 0.0) return kCapacityShare;
  return kCapacityShare * (std::min(chefs + addChefs, machines + addMachines) / before - 1.0);
}

double ItemGain(const Coordinator& director, const flow::StateManager& state, UpgradeKind kind) {
  const double chefs = Weight(director.Chefs());
  const double machines = Weight(director.Machines());
  switch (kind) {
    case UpgradeKind::Chef: return CapacityGain(chefs, machines, 1.0, 0.0);
    case UpgradeKind::Machine: return CapacityGain(chefs, machines, 0.0, 1.0);
    case UpgradeKind::Chef2: return CapacityGain(chefs, machines, kLevel2Weight - 1.0, 0.0);
    case UpgradeKind::Machine2: return CapacityGain(chefs, machines, 0.0, kLevel2Weight - 1.0);
    case UpgradeKind::Income: {
      const content::UpgradeTable& table = director.upgrades[UpgradeKind::Income];
      // Row level - 1 holds the current value and row level the next. A level below 1 is read as
      // 1, and at the last row nothing is left to gain. A step in value from 2 to 3 gives 0.5.
      const auto level = static_cast<size_t>(std::max(1, state.GetLevel(UpgradeKind::Income)));
      if (level >= table.size()) return 0.0;
      const double now = table[level - 1].value;
      return now > 0.0 ? table[level].value / now - 1.0 : 1.0;
    }
    case UpgradeKind::Popularity: return 0.0;
  }
  return 0.0;
}

bool RuleBlocked(const Coordinator& director, UpgradeKind kind) {
  return director.CanBuy(kind).refusal == PurchaseRefusal::Rule;
}

// A truck without a control object counts as showing it; only a control that exists and is
// inactive hides the segment.
bool SegmentControlShown(const truck::Truck& truck) {
  const engine::GameObject* control = truck.truckBuyPart.Get();
  return control == nullptr || control->ActiveInHierarchy();
}

// The first offer still standing, or -1.
int OpenOffer(const truck::Truck& truck) {
  if (truck.Full()) return -1;
  for (size_t i = 0; i < truck.markers.size(); ++i) {
    const truck::BuyTruckPart* marker = truck.markers[i].Get();
    if (marker != nullptr && !marker->IsBeingDestroyed() && marker->GetGameObject().ActiveSelf()) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Item order follows the kinds' (the buttons'), then the truck: ties break the same way always.
Shop BuildShop(const Coordinator& director, const flow::StateManager& state,
               const truck::Truck* truck) {
  Shop shop;
  shop.coins = state.GetCoins();
  for (UpgradeKind kind : content::kUpgradeKinds) {
    const simulation::PurchaseCheck check = director.CanBuy(kind);
    // Items short only of coins stay in the list as not affordable, so a strategy can save for
    // them; any other refusal leaves the item out.
    if (!check.Allowed() && check.refusal != PurchaseRefusal::TooFewCoins) continue;
    shop.items.push_back(ShopItem{std::string(content::Info(kind).name), check.price,
                                  check.Allowed(), kind != UpgradeKind::Popularity,
                                  ItemGain(director, state, kind)});
  }
  if (truck == nullptr) return shop;
  // A segment is worth buying only while a chef or machine waits for its slot. An offer's
  // segment brings a free machine slot; a front segment fills its own with a machine, so it
  // frees only a counter. Offers come first: at one price, the one that frees more.
  const bool chefBlocked = RuleBlocked(director, UpgradeKind::Chef);
  const bool machineBlocked = RuleBlocked(director, UpgradeKind::Machine);
  // A segment has no gain of its own: it is scored as the better of the chef and the machine it
  // could make room for.
  const double gain = std::max(ItemGain(director, state, UpgradeKind::Chef),
                               ItemGain(director, state, UpgradeKind::Machine));
  const bool affordable = shop.coins >= truck->upgradeTruckCost;
  if ((chefBlocked || machineBlocked) && OpenOffer(*truck) >= 0) {
    shop.items.push_back(
        ShopItem{std::string(kOfferItem), truck->upgradeTruckCost, affordable, true, gain});
  }
  if (chefBlocked && SegmentControlShown(*truck)) {
    shop.items.push_back(
        ShopItem{std::string(kTruckItem), truck->upgradeTruckCost, affordable, true, gain});
  }
  return shop;
}

// Success for a segment is read from the truck: the purchase counts only if the number of parts
// rose. False makes PlayRun stop buying for this look, so a refused purchase is not tried again
// before the next one.
bool BuyItem(Coordinator& director, truck::Truck* truck, const ShopItem& item) {
  if (item.name == kTruckItem || item.name == kOfferItem) {
    if (truck == nullptr) return false;
    const size_t before = truck->TruckParts().size();
    if (item.name == kTruckItem) {
      truck->BuyTruckPart();
    } else if (const int offer = OpenOffer(*truck); offer >= 0) {
      truck->BuyTruckPart2(*truck->markers[static_cast<size_t>(offer)].Get());
    }
    return truck->TruckParts().size() > before;
  }
  for (UpgradeKind kind : content::kUpgradeKinds) {
    if (content::Info(kind).name == item.name) return director.Buy(kind);
  }
  return false;
}

// Notes purchases as the saved levels and truck segments rise, whoever made them (a strategy
// or a script), priced from the tables at the level they were bought at.
class PurchaseLog {
 public:
  // Must run after each step and each purchase, since the time noted is that of the call.
  void Observe(double now, const Coordinator* director, const flow::StateManager* state,
               const truck::Truck* truck, std::vector<Purchase>& out) {
    if (director == nullptr || state == nullptr) {
      // Forgetting the director makes the next one seen a new level, even if it should sit at the
      // same address.
      seenDirector = nullptr;
      return;
    }
    const size_t segments = truck != nullptr ? truck->TruckParts().size() : 0;
    if (director != seenDirector) {  // a new level: its start is not a purchase
      seenDirector = director;
      for (UpgradeKind kind : content::kUpgradeKinds) levels[kind] = state->GetLevel(kind);
      seenSegments = segments;
      return;
    }
    for (UpgradeKind kind : content::kUpgradeKinds) {
      const int32_t level = state->GetLevel(kind);
      // One entry per level gained: a rise from 1 to 3 between two calls notes two purchases,
      // priced at levels 1 and 2. A fall notes nothing and just lowers the mark.
      for (int32_t l = levels[kind]; l < level; ++l) {
        out.push_back(Purchase{now, std::string(content::Info(kind).name),
                               Coordinator::GetNextLevelPrice(director->upgrades[kind], l,
                                                              content::Info(kind).reuseLastUpgrade)});
      }
      levels[kind] = level;
    }
    // Segments bought through an offer are noted under the same name as front ones, because only
    // the count is compared.
    for (size_t s = seenSegments; s < segments; ++s) {
      out.push_back(Purchase{now, std::string(kTruckItem), truck->upgradeTruckCost});
    }
    seenSegments = segments;
  }

 private:
  const Coordinator* seenDirector = nullptr;
  content::PerUpgrade<int32_t> levels;
  size_t seenSegments = 0;
};

engine::Vec2 Centre(engine::World& world) {
  return world.GetSystem<engine::Display>().Size() * 0.5f;
}

void Tap(engine::World& world) {
  auto& input = world.GetSystem<engine::InputSystem>();
  input.QueueFingerDown(0, Centre(world));
  input.QueueFingerUp(0, Centre(world));
}

// The held finger of kHoldTaps: once the level is up, taps away what covers the play area (the
// start screen, a popup), then goes down there and stays, so the game's own hold rule does the
// tapping. A popup that comes up under it makes it lift and tap that away, as a player would.
void Hold(engine::World& world, bool levelUp, bool& down) {
  if (!levelUp) return;
  const bool covered = world.GetSystem<engine::UiSystem>().IsOverUi(Centre(world));
  if (down) {
    if (!covered) return;
    // Only lifts in this frame. The next call finds down false and either taps the cover away or,
    // if it has gone, puts the finger back.
    world.GetSystem<engine::InputSystem>().QueueFingerUp(0, Centre(world));
    down = false;
    return;
  }
  if (covered) {
    Tap(world);
    return;
  }
  world.GetSystem<engine::InputSystem>().QueueFingerDown(0, Centre(world));
  down = true;
}

// The longest gap between consecutive times in [0, end], the start and end included.
void LongestGap(const std::vector<Purchase>& purchases, double end, double& gap, double& from) {
  double last = 0.0;
  gap = 0.0;
  from = 0.0;
  // Purchases at 10 and 40 with an end of 100 give gaps of 10, 30 and 60, so the result is 60 from
  // 40. Without purchases it is the whole run from 0. Times must come in rising order, and of
  // equal gaps the first is kept.
  auto consider = [&](double t) {
    if (t - last > gap) {
      gap = t - last;
      from = last;
    }
    last = t;
  };
  for (const Purchase& p : purchases) consider(p.t);
  consider(end);
}

}  // namespace

// A script, strategy or session that cannot be set up ends the run before its first step, with the
// reason in error. The loop keeps the order input, step, observe, sample, look, so the readings of
// a frame share one clock time. It works on the process-wide StateManager instance, so runs must
// not overlap in one process.
RunResult PlayRun(const RunPlan& plan) {
  RunResult result;
  std::unique_ptr<Strategy> strategy;
  std::vector<app::ScriptAction> script;
  const std::string_view name = plan.strategy;
  if (name.starts_with(kScriptPrefix)) {
    const app::PlayerScript loaded = app::LoadPlayerScript(name.substr(kScriptPrefix.size()));
    if (!loaded.Ok()) {
      result.error = loaded.error;
      return result;
    }
    // strategy stays null for a script, so the loop still measures the shop but buys nothing
    // itself.
    script = loaded.actions;
  } else if (!(strategy = MakeStrategy(name))) {
    result.error = "no strategy named " + plan.strategy;
    return result;
  }

  // Set up before the session, so the session is destroyed first and what it logs on the way out
  // still goes to this sink.
  QuietLog quiet(result.errorLines, result.firstErrorLine);
  std::string error;
  auto session = app::GameSession::Create(
      app::SessionOptions{plan.seed, plan.dataFolder, plan.contentFolder, plan.level}, &error);
  if (!session) {
    result.error = error;
    return result;
  }
  engine::World& world = session->World();
  if (!script.empty()) {
    world.CreateObject("ScriptedPlayer")
        .AddComponent<app::HeadlessDriver>(0.0, std::vector<app::DevCommandAt>{}, script);
  }
  // A live reference into the world: the loop sees completedAt change during Step, and the figures
  // are copied out before the session ends.
  const auto& stats = world.GetSystem<simulation::DirectorStats>();

  PurchaseLog purchaseLog;
  double tapCredit = 0.0;
  bool holding = false;
  double nextLook = kLookSeconds;
  double nextSample = 0.0;
  double nextMinute = 60.0;
  int64_t earnedAtMinute = 0;
  double nothingSince = -1.0;  // when the current stretch with nothing to buy began; -1: none
  auto closeStretch = [&](double now) {
    if (nothingSince < 0.0) return;
    if (now - nothingSince > result.longestNothingAffordable) {
      result.longestNothingAffordable = now - nothingSince;
      result.longestNothingAffordableFrom = nothingSince;
    }
    nothingSince = -1.0;
  };

  const auto frames = static_cast<uint64_t>(
      std::ceil(plan.limitSeconds / static_cast<double>(engine::kFixedStep)));
  for (uint64_t frame = 0; frame < frames && stats.completedAt < 0.0; ++frame) {
    if (plan.tapRate == kHoldTaps) {
      Hold(world, session->Director() != nullptr, holding);
    } else if ((tapCredit += plan.tapRate * engine::kFixedStep) >= 1.0) {
      // Taking off 1 instead of clearing keeps the fraction. With a rate of 4 and, say, a step of
      // 0.02 s, each frame adds 0.08, so taps fall 12 or 13 frames apart.
      tapCredit -= 1.0;
      Tap(world);
    }
    world.Step(engine::kFixedStep);
    const double now = world.GetTime().Clock();
    Coordinator* director = session->Director();
    const flow::StateManager* state = flow::StateManager::Instance();
    truck::Truck* truck = app::LevelTruck(world);
    // Runs before the completion check, so a purchase that finishes the level is noted too.
    purchaseLog.Observe(now, director, state, truck, result.purchases);
    if (stats.completedAt >= 0.0) break;

    if (now >= nextSample) {
      nextSample += kSampleSeconds;
      result.samples.push_back(Sample{now, state != nullptr ? state->GetCoins() : 0,
                                      stats.coinsEarned});
    }
    // Stores the rise since the last minute mark: totals of 300 and 750 give 300 and 450. A minute
    // cut short by the end of the run is left out.
    if (now >= nextMinute) {
      nextMinute += 60.0;
      result.coinsPerMinute.push_back(static_cast<double>(stats.coinsEarned - earnedAtMinute));
      earnedAtMinute = stats.coinsEarned;
    }
    if (now < nextLook || director == nullptr || state == nullptr) continue;
    nextLook += kLookSeconds;
    Shop shop = BuildShop(*director, *state, truck);
    // Judged before this look's purchases. A shop without items counts as nothing to buy as well,
    // and each such look adds one whole look interval.
    if (shop.AnyProgressAffordable()) {
      closeStretch(now);
    } else {
      if (nothingSince < 0.0) nothingSince = now;
      result.nothingAffordableSeconds += kLookSeconds;
    }
    if (!strategy) continue;
    for (int bought = 0; bought < kMostPurchasesPerLook; ++bought) {
      const std::optional<size_t> choice = strategy->Choose(shop);
      // A strategy that saves returns an item it cannot pay for yet; that ends the look with the
      // coins kept.
      if (!choice || !shop.items[*choice].affordable) break;
      if (!BuyItem(*director, truck, shop.items[*choice])) break;
      // Notes the purchase at this frame's time and not after the next step. The shop is then
      // rebuilt, because a purchase can change coins, prices and what is blocked.
      purchaseLog.Observe(now, director, state, truck, result.purchases);
      shop = BuildShop(*director, *state, truck);
    }
  }
  const double end = world.GetTime().Clock();
  // A stretch still open when the run ends must be closed here, or it would be missing from the
  // longest one.
  closeStretch(end);
  result.gameSeconds = end;
  result.completedAt = stats.completedAt;
  result.ordersServed = stats.ordersServed;
  result.coinsEarned = stats.coinsEarned;
  LongestGap(result.purchases, result.Completed() ? result.completedAt : end, result.longestWait,
             result.longestWaitFrom);
  return result;
}

nlohmann::ordered_json ToJson(const RunResult& r) {
  nlohmann::ordered_json j;
  j["error"] = r.error;
  j["completedAt"] = r.completedAt;
  j["gameSeconds"] = r.gameSeconds;
  j["longestWait"] = r.longestWait;
  j["longestWaitFrom"] = r.longestWaitFrom;
  j["nothingAffordableSeconds"] = r.nothingAffordableSeconds;
  j["longestNothingAffordable"] = r.longestNothingAffordable;
  j["longestNothingAffordableFrom"] = r.longestNothingAffordableFrom;
  j["ordersServed"] = r.ordersServed;
  j["coinsEarned"] = r.coinsEarned;
  j["errorLines"] = r.errorLines;
  j["firstErrorLine"] = r.firstErrorLine;
  // Fill each array before adding the next key: ordered_json keeps its members in a vector, so a
  // new key can move them and leave this reference dangling.
  auto& purchases = j["purchases"] = nlohmann::ordered_json::array();
  for (const Purchase& p : r.purchases) purchases.push_back({p.t, p.kind, p.price});
  auto& samples = j["samples"] = nlohmann::ordered_json::array();
  for (const Sample& s : r.samples) samples.push_back({s.t, s.coins, s.earned});
  j["coinsPerMinute"] = r.coinsPerMinute;
  return j;
}

// The reverse of ToJson. at() throws on a missing key and get on a type that does not fit, so a
// damaged result is not read as zeros.
RunResult RunResultFromJson(const nlohmann::ordered_json& j) {
  RunResult r;
  r.error = j.at("error").get<std::string>();
  r.completedAt = j.at("completedAt").get<double>();
  r.gameSeconds = j.at("gameSeconds").get<double>();
  r.longestWait = j.at("longestWait").get<double>();
  r.longestWaitFrom = j.at("longestWaitFrom").get<double>();
  r.nothingAffordableSeconds = j.at("nothingAffordableSeconds").get<double>();
  r.longestNothingAffordable = j.at("longestNothingAffordable").get<double>();
  r.longestNothingAffordableFrom = j.at("longestNothingAffordableFrom").get<double>();
  r.ordersServed = j.at("ordersServed").get<int64_t>();
  r.coinsEarned = j.at("coinsEarned").get<int64_t>();
  r.errorLines = j.at("errorLines").get<int>();
  r.firstErrorLine = j.at("firstErrorLine").get<std::string>();
  // Positions follow ToJson: time, kind, price here, and time, coins, earned for the samples.
  for (const auto& p : j.at("purchases")) {
    r.purchases.push_back(Purchase{p.at(0).get<double>(), p.at(1).get<std::string>(),
                                   p.at(2).get<int32_t>()});
  }
  for (const auto& s : j.at("samples")) {
    r.samples.push_back(Sample{s.at(0).get<double>(), s.at(1).get<int32_t>(),
                               s.at(2).get<int64_t>()});
  }
  r.coinsPerMinute = j.at("coinsPerMinute").get<std::vector<double>>();
  return r;
}

}  // namespace sim
