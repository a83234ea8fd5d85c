#pragma once
// The agent of the street: every pedestrian is one. Buyers queue at a counter, show their
// order in a bubble, take the product from a chef, pay, change to the served look and walk
// away. Customers are never sped up by taps.
#include <optional>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "simulation/stations/Director.h"
#include "simulation/stations/Order.h"
#include "simulation/stations/OrderBubble.h"
#include "simulation/products/Product.h"
#include "simulation/products/ProductTaker.h"
#include "simulation/stations/QueueUser.h"
#include "simulation/tasks/Moveable.h"
#include "simulation/tasks/TaskManager.h"

namespace simulation {

class Chef;
class Counter;

class Customer : public engine::Component {
 public:
  // Authored by the template.
  engine::Ref<TaskManager> taskManager;
  engine::Ref<Moveable> moveable;
  engine::Ref<QueueUser> queueUser;
  engine::Ref<OrderBubble> orderBubble;
  engine::Ref<ProductTaker> productTaker;
  engine::Prefab payFX;        // spawned 2 units above the customer when it pays; ends itself
  float speedVariance = 1.5f;  // walking-speed factor drawn from [1, speedVariance]
  engine::Ref<engine::MeshRenderer> skinnedMeshRenderer;  // the body that shows it was served
  engine::SharedMaterial finishedOrderMaterial;

  // Hides the bubble and draws the walking-speed factor.
  void Start() override;

  void Setup(DirectorRef director) { coordinator = director; }
  // Stores the order and shows its picture in the bubble.
  void SetOrder(const Order& value);
  // The current order, or none before the customer has ordered.
  const std::optional<Order>& GetOrder() const { return order; }
  // A chef hands the product over: the wait at the counter ends and the customer takes the
  // product (in takeProductDuration seconds), pays and ends the order, in front of its list.
  void FinishOrder(Product* product, float takeProductDuration, DirectorRef director, Chef* chef,
                   Counter* counter);
  // The payment: the effect, the director's credit, the served look.
  void Pay(int price);
  // Hides the bubble and finishes the head task, which should be the wait at the counter.
  void FinishWaitTask();
  // Leaves the director's lists and the level, with everything it carries.
  void Destroy();

  const DirectorRef& Coordinator() const { return coordinator; }

 private:
  std::optional<Order> order;
  DirectorRef coordinator;
};

}  // namespace simulation
