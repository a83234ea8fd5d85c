#pragma once
// What agents and stations ask of their level's director at the restaurant's decision points.
// The director is a component that implements this; tasks and stations hold it through a
// DirectorRef, so a director gone with its level reads as none instead of dangling.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace simulation {

class Chef;
class Counter;
class Customer;

class Director {
 public:
  // A buyer in front of the stall looks for a counter; it gets a new task list.
  virtual void FindCounter(Customer& customer) = 0;
  // A buyer at the head of a counter's line orders; it gets its ordering list.
  virtual void PlaceOrder(Customer& customer, Counter& counter) = 0;
  // A chef holding the order of a counter looks for a machine; it gets a new task list.
  virtual void HandleOrder(Chef& chef, Counter& counter) = 0;
  // The customer has paid and released the counter; the chef looks for its next job.
  virtual void FinishOrder(Chef& chef, Customer& customer) = 0;
  // Credits a sale of a product of this price.
  virtual void Pay(int price) = 0;
  // The customer vanishes from the level.
  virtual void RemoveCustomer(Customer& customer) = 0;

 protected:
  ~Director() = default;
};

class DirectorRef {
 public:
  DirectorRef() = default;
  // T is a component that implements Director.
  template <class T>
  DirectorRef(T* director) : component(director) {}  // NOLINT(google-explicit-constructor)

  // The director, or nullptr once it is gone or being destroyed.
  Director* Get() const {
    engine::Component* live = component.Get();
    if (live == nullptr || live->IsBeingDestroyed()) return nullptr;
    return dynamic_cast<Director*>(live);
  }

 private:
  engine::Ref<engine::Component> component;
};

}  // namespace simulation
