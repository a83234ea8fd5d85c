#pragma once
// The customer template from its content definition:
//
//   Customer      TaskManager, Moveable, QueueUser, ProductTaker, OrderBubble, Customer
//     Model       the look, with the Animator the walk drives; the shirt piece's colour is
//                 drawn per copy with the world's generator
//     Hands       where the received product hangs
//     Bubble      the order bubble, hidden until an order
//
// Its payFX is a one-shot burst of coins that removes itself.
#include "content/TemplateDefinitions.h"
#include "engine/scene/Prefab.h"

namespace simulation {

engine::Prefab MakeCustomerPrefab(const content::CustomerDefinition& definition);

}  // namespace simulation
