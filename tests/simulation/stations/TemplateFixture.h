/*
 * Fills small content definitions with simple values and feeds them to the factories that make
 * product kinds and prefabs. The definition functions return a fresh value on each call, so a test
 * can alter one and build from it without touching the others. TestTemplates ties them together:
 * constructing it runs the factories and holds one product kind and four prefabs, ready to be
 * instantiated in a world.
 */
#pragma once
// Small chef, machine, customer, counter and product definitions, turned into the real
// templates, for tests of the stations as the game builds them. Agents turn fast enough never
// to slow a walk.
#include "content/ProductDefinition.h"
#include "content/TemplateDefinitions.h"
#include "engine/scene/Prefab.h"
#include "simulation/stations/ChefPrefab.h"
#include "simulation/stations/CounterPrefab.h"
#include "simulation/stations/CustomerPrefab.h"
#include "simulation/stations/MachinePrefab.h"
#include "simulation/products/ProductScriptableObject.h"

namespace testing_support {

inline content::SceneryPiece TestPiece(const char* name, engine::PrimitiveMesh mesh) {
  content::SceneryPiece piece;
  piece.name = name;
  piece.mesh = mesh;
  piece.colorName = "test";
  return piece;
}

// Level 2 differs from level 1 in speed (2.5 against 1.5), order time (1.5 s against 2 s) and
// model piece, so a test can tell from the outcome which level is in force.
inline content::ChefDefinition TestChefDefinition() {
  content::ChefDefinition chef;
  chef.name = "chef";
  chef.moveSpeed = 1.5f;
  chef.rotationSpeed = 100000.0f;
  chef.moveSpeedLevel2 = 2.5f;
  chef.takeOrderDuration = 2.0f;
  chef.takeOrderDurationLevel2 = 1.5f;
  chef.modelLevel1.pieces = {TestPiece("Body", engine::PrimitiveMesh::Capsule)};
  chef.modelLevel2.pieces = {TestPiece("Coat", engine::PrimitiveMesh::Box)};
  return chef;
}

inline content::MachineDefinition TestMachineDefinition() {
  content::MachineDefinition machine;
  machine.name = "machine";
  // The same text as the name in TestProduct, the kind TestTemplates passes along with this
  // definition; keep the two in step.
  machine.product = "Burger";
  machine.waitingTime = 5.0f;
  machine.waitingTimeLevel2 = 3.0f;
  machine.modelLevel1.pieces = {TestPiece("Cabinet", engine::PrimitiveMesh::Box)};
  machine.modelLevel2.pieces = {TestPiece("Grill", engine::PrimitiveMesh::Cylinder)};
  machine.productSpawnPosition = engine::Vec3(0.0f, 1.0f, 0.0f);
  machine.waitingPositions = {engine::Vec3(0, 0, -1), engine::Vec3(0, 0, -2),
                              engine::Vec3(0, 0, -3)};
  return machine;
}

inline content::CustomerDefinition TestCustomerDefinition() {
  content::CustomerDefinition customer;
  customer.name = "customer";
  customer.moveSpeed = 1.0f;
  customer.rotationSpeed = 100000.0f;
  customer.speedVariance = 1.0f;
  customer.model.pieces = {TestPiece("Body", engine::PrimitiveMesh::Capsule),
                           TestPiece("Head", engine::PrimitiveMesh::Sphere)};
  // Names one of the pieces above, so renaming Body there means changing it here too.
  customer.shirtPiece = "Body";
  customer.shirtColorNames = {"customerA", "customerB"};
  customer.shirtColors = {engine::Color::FromHex(0x0000FF), engine::Color::FromHex(0xFF0000)};
  // Equal to neither shirt color, so the change can be seen whichever shirt a customer wears.
  customer.finishedOrderColor = engine::Color::FromHex(0x00FF00);
  customer.payFX.burstCount = 4;
  customer.payFX.lifetime = 0.5f;
  return customer;
}

inline content::CounterDefinition TestCounterDefinition() {
  content::CounterDefinition counter;
  counter.name = "counter";
  counter.pieces = {TestPiece("Top", engine::PrimitiveMesh::Box)};
  // Across the counter from the line: z is 1 here, while the waiting spots run from z -1 to -3,
  // the first in line nearest. ServiceTasksTest places its chef and customers by these numbers.
  counter.takeOrderPosition = engine::Vec3(0, 1, 1);
  counter.waitingPositions = {engine::Vec3(0, 0, -1), engine::Vec3(0, 0, -2),
                              engine::Vec3(0, 0, -3)};
  return counter;
}

inline simulation::ProductKind TestProduct() {
  content::ProductDefinition product;
  product.name = "Burger";
  // The hand-over test expects this number in its "Pay 5" call.
  product.price = 5;
  product.model = {TestPiece("Bun", engine::PrimitiveMesh::Sphere)};
  return simulation::ProductScriptableObject::FromDefinition(product);
}

struct TestTemplates {
  // Has to stay above machine, whose initializer reads it; members are initialized in declaration
  // order.
  simulation::ProductKind product = TestProduct();
  engine::Prefab chef = simulation::MakeChefPrefab(TestChefDefinition());
  engine::Prefab machine = simulation::MakeMachinePrefab(TestMachineDefinition(), product);
  engine::Prefab customer = simulation::MakeCustomerPrefab(TestCustomerDefinition());
  engine::Prefab counter = simulation::MakeCounterPrefab(TestCounterDefinition());
};

}  // namespace testing_support
