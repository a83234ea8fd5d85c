/*
 * Plays one level for many game hours in a single process, as fast as the steps run, and looks at
 * the game's state once every game minute. RunSoak writes the whole player script beforehand with
 * RandomPlayer and hands it to a HeadlessDriver inside the world, then steps the world until its
 * clock reaches the end. Breaches go into Findings, whose text becomes the failure. For the length
 * of the run the log sink is swapped for one that counts lines, and it is put back on both ways
 * out.
 */
#include "app/soak/SoakRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <limits>
#include <vector>

#include "content/UpgradeKind.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "flow/LogCounter.h"
#include "flow/StateManager.h"
#include "session/GameSession.h"
#include "session/HeadlessDriver.h"
#include "session/LevelTruck.h"
#include "simulation/director/DirectorStats.h"

namespace app {
namespace {

constexpr double kCheckEverySeconds = 60.0;
constexpr double kPurchaseEverySeconds = 4.0;
constexpr double kTruckEverySeconds = 30.0;
// In 24 hours, or 86400 s, a restart every 2820 s gives 30 of them, the last at 84600 s.
constexpr double kRestartEverySeconds = 47.0 * 60.0;
// Far above any level's crowd, far below a leak's.
constexpr size_t kMaxObjects = 20'000;
constexpr size_t kMaxCustomers = 2'000;

// The player: a steady stream of random purchases, truck segments on truck levels, and a
// restart now and then, drawn from its own generator so the world's stays the game's.
std::vector<ScriptAction> RandomPlayer(uint64_t seed, double seconds, bool truck, int markers) {
  engine::Random random(seed ^ 0x50a4u);
  std::vector<ScriptAction> script;
  for (double t = 1.0; t < seconds; t += kPurchaseEverySeconds) {
    // The pick indexes the table, so it relies on Range leaving out its upper bound.
    const auto kind = content::kUpgradeKinds[static_cast<size_t>(
        random.Range(0, static_cast<int>(content::kUpgradeKindCount)))];
    script.push_back({t, std::string(content::Info(kind).action), -1});
  }
  if (truck) {
    for (double t = 2.5; t < seconds; t += kTruckEverySeconds) {
      // With three markers the pick runs from -1 to 2: -1 becomes BuyTruckPart, the others
      // BuyTruckPart2 with that marker's index. Without markers it can only be -1.
      const int pick = random.Range(-1, markers);
      script.push_back({t, pick < 0 ? "BuyTruckPart" : "BuyTruckPart2", pick});
    }
  }
  for (double t = kRestartEverySeconds; t < seconds; t += kRestartEverySeconds) {
    script.push_back({t, "RestartLevel", -1});
  }
  std::stable_sort(script.begin(), script.end(),
                   [](const ScriptAction& a, const ScriptAction& b) { return a.t < b.t; });
  return script;
}

long ResidentKilobytes() {
  // statm counts pages, and its second number is the resident set; the factor 4 turns 4 KB pages
  // into kilobytes. When the file cannot be read the result is 0, which RunSoak takes as no
  // reading.
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return resident * 4;
}

// Notes the first breach of each invariant.
class Findings {
 public:
  void Add(const char* invariant, double seconds, const std::string& what) {
    if (std::find(seen.begin(), seen.end(), invariant) != seen.end()) return;
    seen.push_back(invariant);
    char at[48];
    std::snprintf(at, sizeof at, "at game hour %.2f: ", seconds / 3600.0);
    if (!text.empty()) text += "; ";
    text += at + what;
  }
  const std::string& Text() const { return text; }

 private:
  std::vector<std::string> seen;
  std::string text;
};

}  // namespace

SoakResult RunSoak(const SoakOptions& options) {
  SoakResult result;
  flow::LogCounter counter;
  std::string firstError;
  // SetLogSink hands back the sink it replaces; it is kept to be restored at the end.
  const engine::LogSink shown = engine::SetLogSink({});
  engine::SetLogSink([&](const engine::LogLine& line) {
    counter.Count(line);
    if (line.level == engine::LogLevel::Error && firstError.empty()) firstError = line.text;
  });

  std::string error;
  auto session = GameSession::Create(
      SessionOptions{options.seed, options.dataFolder, {}, options.level}, &error);
  if (!session) {
    engine::SetLogSink(shown);
    result.failure = "the game did not start: " + error;
    return result;
  }
  engine::World& world = session->World();
  const double seconds = options.hours * 3600.0;
  // One frame so the level (and a truck's markers) exist before the player is written.
  world.Step(engine::kFixedStep);
  world.Step(engine::kFixedStep);
  const truck::Truck* truck = LevelTruck(world);
  const int markers = truck != nullptr ? static_cast<int>(truck->markers.size()) : 0;
  std::vector<ScriptAction> script = RandomPlayer(options.seed, seconds, truck != nullptr, markers);
  // Counted from the script, so these are the planned restarts; it has to happen before the script
  // is moved into the driver.
  for (const ScriptAction& action : script) result.restarts += action.action == "RestartLevel";
  const HeadlessDriver& driver =
      world.CreateObject("SoakPlayer").AddComponent<HeadlessDriver>(2.0, std::vector<DevCommandAt>{},
                                                                  std::move(script));

  const auto start = std::chrono::steady_clock::now();
  double nextCheck = kCheckEverySeconds;
  int32_t lastCoins = 0;
  result.lowestCoins = std::numeric_limits<int32_t>::max();
  result.highestCoins = std::numeric_limits<int32_t>::min();
  Findings findings;
  size_t errorsSeen = 0;
  while (world.GetTime().Clock() < seconds) {
    world.Step(engine::kFixedStep);
    const double now = world.GetTime().Clock();
    if (now < nextCheck) continue;
    // Advances from the planned time, not from now, so the looks do not drift.
    nextCheck += kCheckEverySeconds;

    if (counter.ErrorCount() > errorsSeen) {
      findings.Add("errors", now, "an error line: " + firstError);
      errorsSeen = counter.ErrorCount();
    }
    const flow::StateManager* state = flow::StateManager::Instance();
    const int32_t coins = state != nullptr ? state->GetCoins() : 0;
    result.lowestCoins = std::min(result.lowestCoins, coins);
    result.highestCoins = std::max(result.highestCoins, coins);
    if (coins < 0) findings.Add("negative", now, "coins below zero: " + std::to_string(coins));
    // A wrap shows as a jump of half the range or more between two looks.
    if (static_cast<int64_t>(lastCoins) - coins > (int64_t{1} << 30)) {
      // The difference is taken in 64 bits because two int32_t values can lie further apart than
      // an int32_t holds: 2000000000 to -2000000000 is a drop of 4000000000. Only falls count, not
      // rises.
      findings.Add("wrap", now,
                   "coins wrapped from " + std::to_string(lastCoins) + " to " +
                       std::to_string(coins));
    }
    lastCoins = coins;
    result.mostObjects = std::max(result.mostObjects, world.ObjectCount());
    if (world.ObjectCount() > kMaxObjects) {
      findings.Add("objects", now, std::to_string(world.ObjectCount()) + " objects in the world");
    }
    if (const simulation::Coordinator* director = session->Director()) {
      result.mostCustomers = std::max(result.mostCustomers, director->Customers().size());
      if (director->Customers().size() > kMaxCustomers) {
        findings.Add("customers", now,
                     std::to_string(director->Customers().size()) + " customers in the level");
      }
    }
    // Zero means not taken yet, so only the first look at or after 7200 s is kept.
    if (result.rssAtHour2Kb == 0 && now >= 2.0 * 3600.0) result.rssAtHour2Kb = ResidentKilobytes();
  }
  result.rssAtEndKb = ResidentKilobytes();
  result.gameHours = world.GetTime().Clock() / 3600.0;
  result.wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.ordersServed = world.GetSystem<simulation::DirectorStats>().ordersServed;
  result.purchases = driver.PurchasesMade();
  // Flat: within a tenth (and 8 MB of allocator slack) of the second hour's footprint.
  if (options.checkMemory && result.rssAtHour2Kb > 0 &&
      result.rssAtEndKb > result.rssAtHour2Kb + result.rssAtHour2Kb / 10 + 8192) {
    // From 400000 KB at hour 2 the limit is 400000 + 40000 + 8192 = 448192 KB.
    findings.Add("memory", world.GetTime().Clock(),
                 "memory grew from " + std::to_string(result.rssAtHour2Kb / 1024) +
                     " MB at game hour 2 to " + std::to_string(result.rssAtEndKb / 1024) + " MB");
  }
  result.failure = findings.Text();
  // The failure text is already taken, so errors logged during teardown are not reported. The
  // session goes before the old sink returns, so its last lines still reach the counting sink;
  // that sink refers to local variables and must be replaced before this function returns.
  session.reset();
  engine::SetLogSink(shown);
  return result;
}

}  // namespace app
