#pragma once
// The restaurant director, one per level: it owns the level's agents and stations, creates
// them, and makes every decision (which counter a customer queues at, which chef takes an
// order, which machine a chef uses) and every economic one. Agents never decide: their tasks
// call back in here and get new task lists.
//
// The implementation is split by topic:
//   CoordinatorSetup.cpp      set-up, frame step, taps, speed, spawning, pause
//   CoordinatorCustomers.cpp  customers and counters
//   CoordinatorChefs.cpp      chefs and machines
//   CoordinatorEconomy.cpp    payment, prices, the screens' values, the popularity boost
//   CoordinatorUpgrades.cpp   the purchases and their rules
//   CoordinatorTutorials.cpp  the tap and upgrade hints, level completion
//   CoordinatorTruck.cpp      what the truck level asks of the director
#include <cstdint>
#include <string>
#include <vector>

#include "content/CoordinatorSettings.h"
#include "content/UpgradeKind.h"
#include "content/UpgradeScriptableObject.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "simulation/director/DirectorLinks.h"
#include "simulation/stations/Chef.h"
#include "simulation/stations/Counter.h"
#include "simulation/stations/Customer.h"
#include "simulation/stations/Director.h"
#include "simulation/stations/Machine.h"

namespace simulation {

using content::PurchaseRefusal;

struct PurchaseCheck {
  int32_t price = -1;  // the next level's; -1 when there is none
  PurchaseRefusal refusal = PurchaseRefusal::MaxLevel;
  bool Allowed() const { return refusal == PurchaseRefusal::None; }
};

// The authored tuning (upgrade tables, spawn and speed values) is the inherited
// content::DirectorTuning, whose defaults are a fresh director's.
class Coordinator : public engine::Component, public Director, public content::DirectorTuning {
 public:
  static constexpr float kRetrySeconds = 1.0f;
  static constexpr float kBoostBuyersPerChef = 2.5f;
  static constexpr int kMachineReassignBudget = 10;

  // Authored per level template.
  engine::Prefab chefPrefab;
  engine::Prefab customerPrefab;
  engine::Prefab machinePrefab;
  engine::Prefab counterPrefab;
  std::vector<engine::Ref<engine::GameObject>> counterPositions;
  std::vector<engine::Ref<engine::GameObject>> machinePositions;
  std::vector<engine::Ref<engine::GameObject>> popularityObjectPositions;
  engine::Ref<engine::GameObject> popularityBoostVisuals;

  // --- set-up and frame loop
  // Registers as the world's current director (CurrentDirector).
  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;
  // One tap: the kitchen speeds up for a while.
  void OnTap();
  // How often a held finger taps. Taps do not add up: each one keeps the speed at maxSpeed for
  // minTapInterval seconds, so that is as often as the fastest tapper gains anything, and a
  // hold at this rate is as good as tapping, never better (2 s, half a tap a second, by default).
  float HoldTapInterval() const { return minTapInterval; }
  // One pedestrian, who buys with probability customerSpawnProbability.
  void SpawnPedestrian();
  // Stops and restarts the game clock; nothing in play calls them.
  void Pause();
  void Resume();

  // --- customers and counters
  void AddCustomer(bool willBuy);
  // Developer commands "Add Customer" and "Add Pedestrian".
  void AddCustomer() { AddCustomer(true); }
  void AddPedestrian() { AddCustomer(false); }
  void Walk(Customer& customer, bool willBuy);
  void RemoveCustomer(Customer& customer) override;
  void FindCounter(Customer& customer) override;
  void PlaceOrder(Customer& customer, Counter& counter) override;
  // Developer command "Add Counter"; also the truck's new segments.
  void AddCounter();

  // --- chefs and machines
  // Developer command "Add Chef"; also the chef upgrade.
  void AddChef();
  // A chef that pops up at a given spot (the truck's chef command).
  void AddChef(engine::Vec3 position);
  void CallChef(Counter& counter);
  void HandleOrder(Chef& chef, Counter& counter) override;
  void FinishOrder(Chef& chef, Customer& customer) override;
  // Developer command "Add Machine"; also the machine upgrade.
  void AddMachine();

  // --- upgrades
  // Every rule of what the player may buy now, in one place: the buttons, scripts and the
  // truck all ask here. The developer commands add agents outside it.
  PurchaseCheck CanBuy(content::UpgradeKind kind) const;
  // Buys the kind's next level if CanBuy allows it; returns whether it went through (a
  // refusal is silent).
  bool Buy(content::UpgradeKind kind);
  bool UpgradeChef() { return Buy(content::UpgradeKind::Chef); }
  bool MergeChefs() { return Buy(content::UpgradeKind::Chef2); }
  bool UpgradeMachine() { return Buy(content::UpgradeKind::Machine); }
  bool MergeMachines() { return Buy(content::UpgradeKind::Machine2); }
  bool UpgradeIncome() { return Buy(content::UpgradeKind::Income); }
  bool UpgradePopularity() { return Buy(content::UpgradeKind::Popularity); }

  // --- economy
  void Pay(int price) override;
  // A popularity boost of `duration` seconds of game time: more buyers may come at once. Its
  // first step runs inside StartRoutine.
  engine::Routine BoostPopularity(float duration);
  // Pushes coins and every purchase's button to the screens.
  void UpdateUI();
  // The first chef / machine of that level, or nullptr.
  Chef* GetChef(int level) const;
  Machine* GetMachine(int level) const;
  // The next purchase's price at currentLevel; -1 when there is no further level.
  static int32_t GetNextLevelPrice(const content::UpgradeTable& upgrades, int32_t currentLevel,
                                   bool reuseLastUpgrade);

  // Read access for screens, tools and tests.
  float Speed() const { return speed; }
  float TargetSpeed() const { return targetSpeed; }
  bool IsPaused() const { return isPaused; }
  bool IsPopularityBoost() const { return isPopularityBoost; }
  int TutorialTapCount() const { return tutorialTapCount; }
  const std::vector<engine::Ref<Chef>>& Chefs() const { return chefs; }
  const std::vector<engine::Ref<Chef>>& WaitingChefs() const { return waitingChefs; }
  const std::vector<engine::Ref<Customer>>& Customers() const { return customers; }
  const std::vector<engine::Ref<Customer>>& WaitingCustomers() const { return waitingCustomers; }
  const std::vector<engine::Ref<Customer>>& ActiveCustomers() const { return activeCustomers; }
  const std::vector<engine::Ref<Machine>>& Machines() const { return machines; }
  const std::vector<engine::Ref<Counter>>& Counters() const { return counters; }
  const std::vector<engine::Ref<Counter>>& WaitingCounters() const { return waitingCounters; }

  // --- the truck: what its segments and its gathering of the waiting need
  // A new segment's slots, appended to the anchors the level authored.
  void AddCounterPosition(engine::Ref<engine::GameObject> anchor);
  void AddMachinePosition(engine::Ref<engine::GameObject> anchor);
  // Puts every customer still waiting for a counter on a spot of its own: rows of
  // `perRow` spots `spacing` apart, the first row centred on `position`, each next row
  // `spacing` further towards -z.
  void TeleportWaitingCustomers(engine::Vec3 position, int perRow = 6, float spacing = 0.8f);
  // Whether `price` coins can be spent now (not paused, enough coins), and spends them: the
  // truck's segments go through these.
  PurchaseCheck CanPay(int32_t price) const;
  bool Spend(int32_t price);

 private:
  // set-up and frame loop
  void SetSpeed(float value);
  void StartPedestrianSpawn();
  engine::Routine PedestrianSpawnCoroutine();

  // customers and counters
  Counter* GetBestCounter(const Customer& customer) const;
  ProductKind GetRandomProduct();
  void AssignCustomersToNewCounter(Counter& counter);
  void ReassignUser(QueueUser& user, Counter& counter);

  // chefs and machines
  Chef* CreateChef(engine::Vec3 position);
  // A spot of the spawn disc clear of machines and chefs (the roomiest tried when none is).
  engine::Vec3 FreeChefSpot();
  void FindJob(Chef& chef);
  void AssignChefToCounter(Chef& chef, Counter& counter);
  Machine* GetBestMachine(const Chef& chef, const Order& order) const;
  void AssignChefsToNewMachine(Machine& machine);
  void ReassignUser(QueueUser& user, Machine& machine);

  // upgrades: what a purchase does once paid for; `level` is the one it was bought at
  void ApplyPurchase(content::UpgradeKind kind, int32_t level);

  // tutorials and completion
  void HandleTapTutorial();
  void HandleUpgradeTutorial();
  void CheckLevelFinished();

  // The links live in the world, not in the director, so a const director reaches them too.
  DirectorLinks& Links() const;
  // A copy of a template in this level: under the director's object, so it goes with it.
  engine::GameObject* CreateInLevel(const engine::Prefab& prefab, engine::Vec3 position);

  std::vector<engine::Ref<Chef>> chefs;
  std::vector<engine::Ref<Chef>> waitingChefs;
  std::vector<engine::Ref<Customer>> pedestrians;
  std::vector<engine::Ref<Customer>> customers;
  std::vector<engine::Ref<Customer>> waitingCustomers;
  std::vector<engine::Ref<Customer>> activeCustomers;
  std::vector<engine::Ref<Machine>> machines;
  std::vector<engine::Ref<Counter>> counters;
  std::vector<engine::Ref<Counter>> waitingCounters;
  bool isPaused = false;
  float lastPedestrianSpawnTime = -1.0f;
  engine::RoutineHandle pedestrianSpawnCoroutine;
  bool isPopularityBoost = false;
  float speed = 1.0f;
  float targetSpeed = 1.0f;
  int tutorialTapCount = 3;
};

}  // namespace simulation
