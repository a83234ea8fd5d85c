#pragma once
// Plays the part of the player in a headless run: taps the play area at a steady rate of real
// (step) time, plays a script of timed actions (taps, purchases, truck segments, restarts) and
// runs developer commands at given game times on the current level's director or truck. Lives
// in the session's world, outside any level, so restarts do not end it.
#include <vector>

#include "engine/scene/Component.h"
#include "session/CommandLine.h"
#include "session/PlayerScript.h"

namespace app {

class HeadlessDriver : public engine::Component {
 public:
  HeadlessDriver(double tapRate, std::vector<DevCommandAt> commands,
                 std::vector<ScriptAction> script = {});

  void Update() override;

  int TapsSent() const { return tapsSent; }
  int PurchasesMade() const { return purchasesMade; }
  int PurchasesRefused() const { return purchasesRefused; }

 private:
  double tapRate;
  double tapCredit = 0.0;
  std::vector<DevCommandAt> commands;  // by game time, earliest first
  size_t nextCommand = 0;
  std::vector<ScriptAction> script;  // by game time, earliest first
  size_t nextAction = 0;
  int tapsSent = 0;
  int purchasesMade = 0;
  int purchasesRefused = 0;
  // Fingers a script's holds keep down, and the game time each comes up. Touch fingers from 1
  // on, so a hold and the taps (finger 0) never share one.
  struct HeldFinger {
    int id = 0;
    double upAt = 0.0;
  };
  std::vector<HeldFinger> held;

  void Tap();
  void Hold(double seconds);
  void ReleaseHolds(double now);
  // false when the action must wait (no level is up yet).
  bool Perform(const ScriptAction& action);
  // Whether a player could have bought this segment now; buys it if so.
  bool BuyOnTruck(const ScriptAction& action);
};

}  // namespace app
