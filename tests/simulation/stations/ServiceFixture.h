/*
 * Sets up a service scene for tests by building prefabs, then a level object, then a director and
 * a counter as children of it. Member initializers run in declaration order, and the later ones
 * lean on those above. Tests add people and products under the same level, put customers in the
 * counter's line, and hand tasks to a runner, which owns them while the test keeps a raw pointer
 * for its checks.
 */
#pragma once
// A level for counter and customer tests: a holder object, a recording director, a counter
// from the test template at the origin, and helpers for customers, chefs and products.
#include <memory>
#include <string>
#include <utility>

#include "FakeDirector.h"
#include "StationFixture.h"
#include "TemplateFixture.h"
#include "engine/scene/Transform.h"
#include "simulation/stations/Chef.h"
#include "simulation/stations/Counter.h"
#include "simulation/stations/Customer.h"
#include "simulation/products/Product.h"

namespace testing_support {

class ServiceFixture : public StationFixture {
 protected:
  simulation::Customer& MakeCustomer(const std::string& name, engine::Vec3 at) {
    engine::GameObject* object =
        world.Instantiate(templates.customer, at, engine::IdentityQuat(), &level.GetTransform());
    object->SetName(name);
    auto& customer = *object->GetComponent<simulation::Customer>();
    customer.Setup(&director);
    return customer;
  }
  simulation::Chef& MakeChef(const std::string& name, engine::Vec3 at, float speed = 1.0f) {
    engine::GameObject* object =
        world.Instantiate(templates.chef, at, engine::IdentityQuat(), &level.GetTransform());
    object->SetName(name);
    auto& chef = *object->GetComponent<simulation::Chef>();
    chef.taskManager->SetSpeed(speed);
    return chef;
  }
  simulation::Product& MakeProduct(engine::Vec3 at) {
    engine::GameObject* object = world.Instantiate(templates.product->prefab, at,
                                                   engine::IdentityQuat(), &level.GetTransform());
    auto& product = *object->GetComponent<simulation::Product>();
    product.SetData(templates.product);
    return product;
  }
  // Puts the customer in the counter's line and, at the head, makes it the counter's customer.
  void Queue(simulation::Customer& customer) {
    counter.queue->Add(customer.queueUser.Get());
    // Length is read after the add, so 1 means this customer is first; for a second one it is 2
    // and the counter keeps the customer it had.
    if (counter.queue->Length() == 1) counter.SetCustomer(&customer);
  }
  template <class T, class... Args>
  T* GiveTo(simulation::TaskManager& runner, Args&&... args) {
    auto task = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move, which leaves task empty. The pointer is good until the runner drops
    // the task, which a sweep does in the frame after it finishes.
    T* raw = task.get();
    runner.AddTask(std::move(task));
    return raw;
  }

  TestTemplates templates;
  engine::GameObject& level = world.CreateObject("Level");
  FakeDirector& director =
      world.CreateObject("Director", &level.GetTransform()).AddComponent<FakeDirector>();
  // A lambda called on the spot, so the object can be named before the reference member is bound
  // to its Counter component.
  simulation::Counter& counter = [this]() -> simulation::Counter& {
    engine::GameObject* object = world.Instantiate(templates.counter, engine::Vec3(0.0f),
                                                   engine::IdentityQuat(), &level.GetTransform());
    object->SetName("Counter");
    return *object->GetComponent<simulation::Counter>();
  }();
};

}  // namespace testing_support
