/*
 * Hangs a product under a new parent and hops it there with a tween registered on its transform,
 * the key by which OnDestroy ends it.
 */
#include "simulation/products/Product.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"

namespace simulation {

void Product::SetParent(engine::Transform* parent) { GetTransform().SetParent(parent, true); }

// The target is local zero, so SetParent has to come first.
void Product::Jump(float duration) {
  // No ease: the library's default curve is the jump's.
  GetWorld().GetSystem<engine::TweenSystem>().LocalJumpTo(GetTransform(), engine::Vec3(0.0f),
                                                          kJumpPower, 1, duration);
}

void Product::OnDestroy() { GetWorld().GetSystem<engine::TweenSystem>().Kill(GetTransform()); }

}  // namespace simulation
