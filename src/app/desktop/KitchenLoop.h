#pragma once
// Keeps the demo kitchen cooking without a director: every chef without work is sent to the
// machine whose line costs it least, waits its turn, works the machine, carries the product to
// a counter spot, hands it over (the product goes) and walks back. Each step is one info line.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "simulation/stations/Chef.h"
#include "simulation/stations/Machine.h"

namespace app {

class KitchenLoop : public engine::Component {
 public:
  static constexpr float kHandOverSeconds = 0.5f;

  void AddChef(simulation::Chef& chef);
  void AddMachine(simulation::Machine& machine);
  // Where chefs hand products over; a chef's round uses the one after the last.
  void SetCounterSpots(std::vector<engine::Vec3> spots) { counterSpots = std::move(spots); }

  // Every chef and machine at this speed.
  void SetSpeed(float value);
  // Double speed for `seconds` of real time, then back to normal.
  void Rush(float seconds);

  float Speed() const { return speed; }
  int Served() const { return served; }

  void Update() override;

 private:
  void GiveRound(size_t chefIndex);
  simulation::Machine* BestMachine(const simulation::Chef& chef) const;

  std::vector<engine::Ref<simulation::Chef>> chefs;
  std::vector<engine::Vec3> homes;
  std::vector<engine::Ref<simulation::Machine>> machines;
  std::vector<engine::Vec3> counterSpots;
  size_t nextSpot = 0;
  int served = 0;
  float speed = 1.0f;
  engine::Tween rushEnd;
};

}  // namespace app
