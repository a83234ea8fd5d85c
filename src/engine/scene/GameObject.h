#pragma once
// A named node of the scene: an active flag, a Transform and its components, which it owns.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

// Which per-frame hooks a component type overrides; the others cost nothing per frame. An
// override the World cannot see (a private one) counts as an override.
struct ComponentHooks {
  bool update = true;
  bool lateUpdate = true;
};

template <class T>
constexpr ComponentHooks HooksOf() {
  ComponentHooks hooks;
  if constexpr (requires { &T::Update; }) {
    hooks.update = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  }
  if constexpr (requires { &T::LateUpdate; }) {
    hooks.lateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
  }
  return hooks;
}

class GameObject : public Object {
 public:
  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }

  Transform& GetTransform() { return transform; }
  const Transform& GetTransform() const { return transform; }

  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const { return activeInHierarchy; }
  // OnEnable / OnDisable follow for every component below whose state changes; deactivating
  // ends the routines of the components it deactivates.
  void SetActive(bool value);

  // Adds a component. Awake and OnEnable run inside the call (or, while a template is being
  // built, once the whole template is built).
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component), HooksOf<T>());
    return added;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components) {
      if (auto* match = dynamic_cast<T*>(c.get())) return match;
    }
    return nullptr;
  }

  // This object's component or the first found depth-first below it.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const Transform* child : transform.Children()) {
      if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) {
        return found;
      }
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

 private:
  friend class World;
  explicit GameObject(std::string name) : name(std::move(name)) {}
  void Attach(std::unique_ptr<Component> component, ComponentHooks hooks);

  // The flags fill the tail of Object; the Transform follows at once, its hot fields first,
  // so a component's Update touches the object's first lines only.
  bool activeSelf = true;
  bool activeInHierarchy = true;
  Transform transform{*this};
  std::string name;
  std::vector<std::unique_ptr<Component>> components;
  size_t listIndex = 0;  // place in the World's object list
};

}  // namespace engine
