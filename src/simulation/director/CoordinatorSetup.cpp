// The director's set-up from the saved progress, its frame step (the kitchen's speed chasing
// its target in real time), taps, pedestrian spawning and the pause switch.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "simulation/director/Coordinator.h"
#include "simulation/director/CurrentDirector.h"
#include "simulation/director/DirectorStats.h"

namespace simulation {

namespace {

// A saved count as a loop bound: never negative, never past what the list allows.
size_t Bounded(int32_t saved, size_t limit) {
  // The sign is tested before the cast, because a negative count turned into size_t would become
  // huge and min would then return the whole limit. A saved 5 against 3 places gives 3; a saved -1
  // gives 0.
  return saved > 0 ? std::min(static_cast<size_t>(saved), limit) : 0;
}

}  // namespace

DirectorLinks& Coordinator::Links() const { return GetWorld().GetSystem<DirectorLinks>(); }

engine::GameObject* Coordinator::CreateInLevel(const engine::Prefab& prefab,
                                               engine::Vec3 position) {
  return GetWorld().Instantiate(prefab, position, engine::IdentityQuat(), &GetTransform());
}

void Coordinator::Awake() { GetWorld().GetSystem<CurrentDirector>().Register(*this); }

// Pairs with the registration in Awake; it clears the entry only if that entry is still this
// director.
void Coordinator::OnDestroy() { GetWorld().GetSystem<CurrentDirector>().Unregister(*this); }

// Rebuilds the kitchen from the saved levels. Machines and chefs must be added before their merges
// are replayed, since each merge count is bounded by the list just filled. With 3 machine anchors,
// a machine level of 5 and a Machine2 level of 2, three machines are added and the first two are
// then upgraded.
void Coordinator::Start() {
  ProgressStore& progress = Links().Progress();
  for (size_t i = 0; i < counterPositions.size(); ++i) AddCounter();
  const size_t machineCount = Bounded(progress.GetMachineLevel(), machinePositions.size());
  for (size_t i = 0; i < machineCount; ++i) AddMachine();
  const size_t mergedMachines = Bounded(progress.GetMachine2Level(), machines.size());
  for (size_t i = 0; i < mergedMachines; ++i) {
    if (Machine* machine = machines[i].Get()) machine->Upgrade();
  }
  const size_t chefCount = Bounded(progress.GetChefLevel(), counterPositions.size());
  for (size_t i = 0; i < chefCount; ++i) AddChef();
  const size_t mergedChefs = Bounded(progress.GetChef2Level(), chefs.size());
  for (size_t i = 0; i < mergedChefs; ++i) {
    if (Chef* chef = chefs[i].Get()) chef->Upgrade();
  }
  StartPedestrianSpawn();
  Links().Screens().HidePopularityBoost();
  UpdateUI();
}

void Coordinator::Update() {
  if (autoTap) OnTap();
  // Real time keeps running while the time scale is zero, so this flag is what stops the speed
  // from moving during a pause. An automatic tap above is harmless then, as OnTap makes the same
  // test.
  if (isPaused) return;
  const float delta = GetWorld().GetTime().RealDeltaTime();
  // The target sinks by speedChange per real second, down to the normal speed of 1, so the kitchen
  // slows again once taps stop.
  targetSpeed = std::max(1.0f, targetSpeed - delta * speedChange);
  // Clamping the fraction keeps a long frame from overshooting the target. From speed 1 and target
  // 3, with speedChange 2 and a 0.1 s frame, the target first sinks to 2.8, t is 0.2 and the next
  // speed is 1 + 1.8 * 0.2 = 1.36.
  const float t = std::clamp(delta * speedChange, 0.0f, 1.0f);
  float next = speed + (targetSpeed - speed) * t;
  // The target may lie above maxSpeed after a tap, so the speed itself has to be capped here.
  if (next < 1.0f) {
    next = 1.0f;
  } else if (next > maxSpeed) {
    next = maxSpeed;
  }
  // Chefs and machines are told only when the value has changed.
  if (next != speed) SetSpeed(next);
}

void Coordinator::OnTap() {
  if (isPaused) return;
  ++GetWorld().GetSystem<DirectorStats>().tapsHeard;
  // The surplus over maxSpeed takes minTapInterval seconds to decay, so taps at least that
  // frequent hold the target at or above the maximum. With maxSpeed 3, an interval of 0.5 s and
  // speedChange 2, the target becomes 4 and is back at 3 after 0.5 s. It is assigned rather than
  // added, so quick taps don't pile up.
  targetSpeed = maxSpeed + minTapInterval * speedChange;
  if (engine::Haptics* haptics = Links().haptics) haptics->LightImpact();
  ProgressStore& progress = Links().Progress();
  // A tap counts towards the tutorial only while fewer chefs are waiting than exist, and only
  // until the finished flag is saved.
  if (waitingChefs.size() < chefs.size() && !progress.GetTutorial1Finished()) {
    --tutorialTapCount;
    if (tutorialTapCount <= 0) {
      Links().Screens().HideTapTutorial();
      progress.SetTutorial1Finished(true);
    }
  }
}

void Coordinator::SetSpeed(float value) {
  speed = value;
  for (const engine::Ref<Chef>& ref : chefs) {
    if (Chef* chef = ref.Get()) {
      if (TaskManager* runner = chef->taskManager.Get()) runner->SetSpeed(value);
    }
  }
  for (const engine::Ref<Machine>& ref : machines) {
    if (Machine* machine = ref.Get()) machine->SetSpeed(value);
  }
}

void Coordinator::StartPedestrianSpawn() {
  // A second start replaces the running loop; otherwise two loops would spawn side by side.
  if (!pedestrianSpawnCoroutine.IsNone()) StopRoutine(pedestrianSpawnCoroutine);
  // The value -1 marks that nobody has been spawned yet, which makes the loop's first pass spawn
  // without looking at the customer count.
  lastPedestrianSpawnTime = -1.0f;
  pedestrianSpawnCoroutine = StartRoutine(PedestrianSpawnCoroutine());
}

engine::Routine Coordinator::PedestrianSpawnCoroutine() {
  // Ends with the director, so `this` holds across the waits.
  while (true) {
    bool spawn = false;
    if (lastPedestrianSpawnTime == -1.0f) {
      spawn = true;
    } else if (isPopularityBoost) {
      // During a boost the street fills up to a quota per chef. If the quota were 2, three chefs
      // would allow a spawn at 5 active customers but not at 6.
      spawn = static_cast<float>(chefs.size()) * kBoostBuyersPerChef >
              static_cast<float>(activeCustomers.size());
    } else {
      // Without a boost, the next pedestrian comes only once no active customer is left.
      spawn = activeCustomers.empty();
    }
    if (spawn) SpawnPedestrian();
    co_await engine::WaitSeconds(minPedestrianSpawnInterval);
  }
}

void Coordinator::SpawnPedestrian() {
  // One draw decides whether this pedestrian is a buyer; a higher customerSpawnProbability makes
  // buyers more frequent.
  const bool willBuy = GetWorld().GetRandom().Range(0.0f, 1.0f) <= customerSpawnProbability;
  AddCustomer(willBuy);
  lastPedestrianSpawnTime = static_cast<float>(GetWorld().GetTime().Clock());
}

void Coordinator::Pause() {
  isPaused = true;
  // Stops scaled game time, while the isPaused flag covers what runs on real time or on taps.
  GetWorld().SetTimeScale(0.0f);
  UpdateUI();  // no purchase while paused: the buttons say so
}

void Coordinator::Resume() {
  isPaused = false;
  GetWorld().SetTimeScale(1.0f);
  UpdateUI();
}

}  // namespace simulation
