#pragma once
// A template: a named builder that fills a fresh root object with its children and
// components, wires their references and applies tuning values. World::Instantiate makes a
// copy; the builder must not keep anything from one copy to the next.
#include <functional>
#include <string>

namespace engine {

class GameObject;

struct Prefab {
  std::string name;
  std::function<void(GameObject& root)> build;
};

}  // namespace engine
