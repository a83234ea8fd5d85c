/*
 * Builds the prefabs for a content set up front and then serves them by name. The constructor
 * fills one map per kind, and the lookups only read them. Product hands out the shared asset
 * itself, while the other lookups return pointers into the maps, which stay valid only as long as
 * the library holds those entries.
 */
#include "simulation/stations/TemplateLibrary.h"

#include "simulation/stations/ChefPrefab.h"
#include "simulation/stations/CounterPrefab.h"
#include "simulation/stations/CustomerPrefab.h"
#include "simulation/stations/MachinePrefab.h"

namespace simulation {

TemplateLibrary::TemplateLibrary(const content::GameContent& content) {
  // Products must come first: the machine loop below looks them up through Product, which would
  // return nullptr from an empty map.
  for (const content::ProductDefinition& product : content.products) {
    // As in the loops below, emplace keeps the first entry when a name occurs twice.
    products.emplace(product.name, ProductScriptableObject::FromDefinition(product));
  }
  for (const content::ChefDefinition& chef : content.templates.chefs) {
    chefs.emplace(chef.name, MakeChefPrefab(chef));
  }
  for (const content::MachineDefinition& machine : content.templates.machines) {
    machines.emplace(machine.name, MakeMachinePrefab(machine, Product(machine.product)));
  }
  for (const content::CustomerDefinition& customer : content.templates.customers) {
    customers.emplace(customer.name, MakeCustomerPrefab(customer));
  }
  for (const content::CounterDefinition& counter : content.templates.counters) {
    counters.emplace(counter.name, MakeCounterPrefab(counter));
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

const engine::Prefab* TemplateLibrary::Customer(const std::string& name) const {
  const auto found = customers.find(name);
  return found != customers.end() ? &found->second : nullptr;
}

const engine::Prefab* TemplateLibrary::Counter(const std::string& name) const {
  const auto found = counters.find(name);
  return found != counters.end() ? &found->second : nullptr;
}

}  // namespace simulation
