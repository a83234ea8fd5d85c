/*
 * Passes activation changes and new components on to the World, storing the active flag first so
 * that OnHierarchyChanged finds the new value.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/World.h"

namespace engine {

void GameObject::SetActive(bool value) {
  if (activeSelf == value) return;
  activeSelf = value;
  GetWorld().OnHierarchyChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component, ComponentHooks hooks) {
  GetWorld().AttachComponent(*this, std::move(component), hooks);
}

}  // namespace engine
