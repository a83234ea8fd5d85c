#include "simulation/stations/TemplateLibrary.h"

#include "simulation/stations/ChefPrefab.h"
#include "simulation/stations/MachinePrefab.h"

namespace simulation {

TemplateLibrary::TemplateLibrary(const content::GameContent& content) {
  for (const content::ProductDefinition& product : content.products) {
    products.emplace(product.name, ProductScriptableObject::FromDefinition(product));
  }
  for (const content::ChefDefinition& chef : content.templates.chefs) {
    chefs.emplace(chef.name, MakeChefPrefab(chef));
  }
  for (const content::MachineDefinition& machine : content.templates.machines) {
    machines.emplace(machine.name, MakeMachinePrefab(machine, Product(machine.product)));
  }
}

ProductKind TemplateLibrary::Product(const std::string& name) const {
  const auto found = products.find(name);
  return found != products.end() ? found->second : nullptr;
}

const engine::Prefab* TemplateLibrary::Chef(const std::string& name) const {
  const auto found = chefs.find(name);
  return found != chefs.end() ? &found->second : nullptr;
}

const engine::Prefab* TemplateLibrary::Machine(const std::string& name) const {
  const auto found = machines.find(name);
  return found != machines.end() ? &found->second : nullptr;
}

}  // namespace simulation
