#pragma once
// Earnings while away. Closed or minimised, the stall earns nothing in play; on the next start,
// or on coming back after at least a minute away (a restored window, a page shown again), a
// "welcome back" popup names the coins earned meanwhile, and closing it adds them.
//
// The time away is the wall clock now less the one noted in gameExtras.json when the game was
// last seen: noted when it is left (suspended, closed) and every half minute of play, so a
// crash loses little. A clock set back pays nothing and starts again from its new time; one
// set forward pays at most kMostAwaySeconds. Without a wall clock (headless runs, unless told)
// nothing is noted or paid. A fresh save pays nothing: there is no time noted to count from.
//
// The pay is kShare of the stall's real rate at its present upgrades with nobody tapping
// (SimulateEarningRate), times the seconds away up to the cap. What was shown and not yet
// collected is kept in the file too, so quitting with the popup up loses nothing.
#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/services/WallClock.h"

namespace flow {

class ExtrasStore;

struct AwayTerms {
  // Less than this away (a glance at another app) is not a return.
  static constexpr int64_t kLeastAwaySeconds = 60;
  // Eight hours: a night's sleep pays; a week away, or a clock set forward, pays no more.
  static constexpr int64_t kMostAwaySeconds = 8 * 3600;
  // Half of what the stall makes on its own: coming back pays, playing pays more.
  static constexpr double kShare = 0.5;
  // How often the clock is noted while playing, in real seconds.
  static constexpr double kNoteEverySeconds = 30.0;
};

// The coins for `seconds` away at `coinsPerSecond`: the share, in whole coins (rounded down),
// at most the int32 range; 0 for a rate that is not a positive number.
int32_t AwayCoins(double coinsPerSecond, int64_t seconds);

class OfflineEarnings : public engine::Component {
 public:
  // nullptr: no wall clock, nothing noted or paid.
  explicit OfflineEarnings(engine::WallClock* clock);

  // The current level's earning rate in coins per game second. Unset: simulated from the
  // level's template, the saved upgrade levels and the truck's segments, and remembered for
  // those. Tests set it.
  std::function<double()> earningRate;

  // Once a level is up: the greeting of a start. Then the clock, every kNoteEverySeconds.
  void Update() override;
  // The game is being left (minimised, hidden): notes the clock.
  void Leave();
  // Back from Leave: the greeting, if it was a minute or more.
  void Return();
  // The popup's close: adds what it showed to the saved coins, saturating.
  void Collect();

  // Shown and not yet collected.
  int32_t PendingCoins() const;

 private:
  ExtrasStore* Store() const;
  void Greet();
  void NoteClock();
  double Rate();

  engine::WallClock* clock;
  bool greeted = false;
  bool away = false;
  double lastNote = 0.0;  // real clock
  // Simulated rates by template index, upgrade levels and truck segments.
  std::map<std::tuple<int32_t, std::vector<int32_t>, std::vector<int32_t>>, double> rates;
};

}  // namespace flow
