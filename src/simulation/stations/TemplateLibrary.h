#pragma once
// The engine templates of one content set, made once per session: the product kinds (shared,
// so every machine of a kind points at the same one) and the chef, machine, customer and
// counter templates by the names levels use for them.
#include <map>
#include <string>

#include "content/GameContent.h"
#include "engine/scene/Prefab.h"
#include "simulation/products/ProductScriptableObject.h"

namespace simulation {

class TemplateLibrary {
 public:
  TemplateLibrary() = default;
  // Content has been validated: every machine's product exists.
  explicit TemplateLibrary(const content::GameContent& content);

  // nullptr / none when there is no such name.
  ProductKind Product(const std::string& name) const;
  const engine::Prefab* Chef(const std::string& name) const;
  const engine::Prefab* Machine(const std::string& name) const;
  const engine::Prefab* Customer(const std::string& name) const;
  const engine::Prefab* Counter(const std::string& name) const;

 private:
  std::map<std::string, ProductKind> products;
  std::map<std::string, engine::Prefab> chefs;
  std::map<std::string, engine::Prefab> machines;
  std::map<std::string, engine::Prefab> customers;
  std::map<std::string, engine::Prefab> counters;
};

}  // namespace simulation
