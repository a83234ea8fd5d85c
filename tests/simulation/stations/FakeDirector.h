#pragma once
// A director for station tests: it records every call as a line ("Pay 5", "FinishOrder
// <chef> <customer>") and runs an optional hook per call, so a test can answer the way the
// real director does (give a new list, say).
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "simulation/stations/Chef.h"
#include "simulation/stations/Counter.h"
#include "simulation/stations/Customer.h"
#include "simulation/stations/Director.h"

namespace testing_support {

class FakeDirector : public engine::Component, public simulation::Director {
 public:
  void FindCounter(simulation::Customer& customer) override {
    Note("FindCounter " + Name(customer));
    if (onFindCounter) onFindCounter(customer);
  }
  void PlaceOrder(simulation::Customer& customer, simulation::Counter& counter) override {
    // Which customer the counter holds when it is asked: the task sets it first.
    const simulation::Customer* current = counter.GetCustomer();
    Note("PlaceOrder " + Name(customer) + " " + Name(counter) + " holding " +
         (current != nullptr ? Name(*current) : "nobody"));
  }
  void HandleOrder(simulation::Chef& chef, simulation::Counter& counter) override {
    Note("HandleOrder " + Name(chef) + " " + Name(counter));
  }
  void FinishOrder(simulation::Chef& chef, simulation::Customer& customer) override {
    Note("FinishOrder " + Name(chef) + " " + Name(customer));
  }
  void Pay(int price) override { Note("Pay " + std::to_string(price)); }
  void RemoveCustomer(simulation::Customer& customer) override {
    Note("RemoveCustomer " + Name(customer));
  }

  std::vector<std::string> calls;
  std::function<void(simulation::Customer&)> onFindCounter;

 private:
  static std::string Name(const engine::Component& component) {
    return component.GetGameObject().Name();
  }
  void Note(std::string call) { calls.push_back(std::move(call)); }
};

}  // namespace testing_support
