#pragma once
// Plays the part of the player in a headless run: taps the play area at a steady rate of real
// (step) time, and runs developer commands at given game times on the current level's
// director. Lives in the session's world, outside any level, so restarts do not end it.
#include <vector>

#include "app/curbside/CommandLine.h"
#include "engine/scene/Component.h"

namespace app {

class HeadlessDriver : public engine::Component {
 public:
  HeadlessDriver(double tapRate, std::vector<DevCommandAt> commands);

  void Update() override;

  int TapsSent() const { return tapsSent; }

 private:
  double tapRate;
  double tapCredit = 0.0;
  std::vector<DevCommandAt> commands;  // by game time, earliest first
  size_t nextCommand = 0;
  int tapsSent = 0;
};

}  // namespace app
