#pragma once
// The station where customers order: their line (spot 0 is the ordering spot), the spot where a
// chef takes orders and hands products over, and the customer ordering now.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "simulation/stations/Customer.h"
#include "simulation/stations/Queue.h"

namespace simulation {

class Counter : public engine::Component {
 public:
  // Seconds of real time between the end of an order and the line moving up.
  static constexpr float kNextDelaySeconds = 0.5f;

  // Authored by the template.
  engine::Ref<Queue> queue;
  engine::Ref<engine::GameObject> takeOrderPosition;

  bool IsFull() const;
  void SetCustomer(Customer* value);
  // The customer ordering here now (kept after its order until the next one); nullptr once gone.
  Customer* GetCustomer() const;
  // The current customer's turn is over: the line moves up kNextDelaySeconds of real time later
  // (not shortened by the kitchen's speed, and also while the game is paused).
  void Finish();

  void OnDestroy() override;

 private:
  engine::Ref<Customer> customer;
};

}  // namespace simulation
