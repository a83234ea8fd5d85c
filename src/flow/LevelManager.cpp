/*
 * Builds the level being played, keeps track of what belongs to it and takes it down again. Setup
 * clears everything through Reset, then starts the CreateLevel routine, which waits for the old
 * holder to vanish before it copies the template, subscribes to the fingers and shows the screen.
 * Objects made during play need a live holder and are listed by Track so that Reset can find them.
 * The director's end signal comes in through DirectorLinks and goes on to GameManager.
 */
#include "flow/LevelManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "flow/GameManager.h"
#include "flow/StateManager.h"
#include "simulation/director/DirectorLinks.h"
#include "ui/UIManager.h"

namespace flow {
namespace {

// Logs a missing UIManager but still returns null, so callers have to check.
game_ui::UIManager* Screens() {
  game_ui::UIManager* ui = game_ui::UIManager::Instance();
  if (ui == nullptr) engine::LogError("LevelManager: no UIManager to show the level with");
  return ui;
}

}  // namespace

void LevelManager::Setup(int32_t levelIndexValue, const engine::Prefab* levelPrefabValue) {
  // Comes first because it clears the index and template that are set next.
  Reset();
  levelIndex = levelIndexValue;
  // A copy, because CreateLevel may use it frames later, when the caller's prefab (a local in
  // GameManager::StartLevel) is gone.
  if (levelPrefabValue != nullptr && levelPrefabValue->build) levelPrefab = *levelPrefabValue;
  if (!levelPrefab) {
    engine::LogError("Level data missing");
    return;
  }
  StartRoutine(CreateLevel());
}

void LevelManager::Reset() {
  Unsubscribe();
  // Ends a CreateLevel that is still waiting, so two Setups in quick succession build only the
  // second level.
  StopAllRoutines();
  nextUIAppearTimer.Cancel();
  hasEnded = false;
  hasStarted = false;
  levelIndex = 0;
  levelPrefab.reset();
  isUITouch = false;
  nextUIAppearTimer = engine::Timer();

  engine::World& world = GetWorld();
  if (engine::GameObject* holder = levelHolder.Get(); holder != nullptr) {
    // The holder still resolves until the flush, so a second Reset in the same frame would
    // otherwise destroy it twice.
    if (!holder->IsBeingDestroyed()) world.Destroy(holder);
  }
  // Run-time objects moved out from under the holder still belong to the level.
  for (const auto& ref : levelObjects) {
    engine::GameObject* object = ref.Get();
    if (object != nullptr && !object->IsBeingDestroyed()) world.Destroy(object);
  }
  levelObjects.clear();
  if (game_ui::UIManager* ui = Screens()) {
    ui->HideInGameScreen();
    ui->ShowNextLevelButton(false);
  }
}

engine::Routine LevelManager::CreateLevel() {
  // The old holder resolves until the flush at the end of the frame that destroyed it, so the
  // old and the new level never exist together.
  while (levelHolder.Exists()) co_await engine::NextFrame();

  engine::World& world = GetWorld();
  engine::GameObject& holder = world.CreateObject(kHolderName);
  // Set before the copy is made, so that code asking for the holder while the template is built
  // finds the new one.
  levelHolder = holder;
  world.Instantiate(*levelPrefab, &holder.GetTransform());
  // Only now, so no touch made during the wait can mark the level as started.
  Subscribe();
  const StateManager* state = StateManager::Instance();
  if (state == nullptr) engine::LogError("LevelManager: no StateManager to read the coins from");
  if (game_ui::UIManager* ui = Screens()) {
    ui->ShowInGameScreen(levelIndex, state != nullptr ? state->GetCoins() : 0);
    // A finished level, restarted, still offers the way on.
    ui->ShowNextLevelButton(state != nullptr && state->GetHasFinished() &&
                            state->GetLevel() == levelIndex);
  }
}

engine::GameObject* LevelManager::LiveHolder() const {
  engine::GameObject* holder = levelHolder.Get();
  // A resolving Ref is not enough: a holder marked for destruction still resolves until the flush,
  // and a new object must not be put under it.
  if (holder == nullptr || holder->IsBeingDestroyed()) return nullptr;
  return holder;
}

engine::GameObject* LevelManager::CreateLevelObject(std::string name) {
  engine::GameObject* holder = LiveHolder();
  if (holder == nullptr) {
    engine::LogError("LevelManager: no level is running to create \"" + name + "\" in");
    return nullptr;
  }
  engine::GameObject& object = GetWorld().CreateObject(std::move(name), &holder->GetTransform());
  Track(object);
  return &object;
}

engine::GameObject* LevelManager::InstantiateInLevel(const engine::Prefab& prefab,
                                                     engine::Vec3 position, engine::Quat rotation) {
  engine::GameObject* holder = LiveHolder();
  if (holder == nullptr) {
    engine::LogError("LevelManager: no level is running to create a \"" + prefab.name + "\" in");
    return nullptr;
  }
  // The holder sits at the origin, so world and holder space agree.
  engine::GameObject* object =
      GetWorld().Instantiate(prefab, position, rotation, &holder->GetTransform());
  if (object != nullptr) Track(*object);
  return object;
}

void LevelManager::Track(engine::GameObject& object) {
  levelObjects.emplace_back(object);
  if (levelObjects.size() < pruneAt) return;
  // Customers come and go all level long; only the live ones need remembering.
  std::erase_if(levelObjects, [](const auto& ref) { return !ref.Exists(); });
  // The next sweep waits until the list doubles, which keeps sweeps rare: 100 live objects put it
  // at 200, 10 at the floor of 64.
  pruneAt = std::max<size_t>(64, levelObjects.size() * 2);
}

void LevelManager::Initialize() {
  GetWorld().GetSystem<simulation::DirectorLinks>().levelEnd =
      [self = engine::Ref<LevelManager>(this)](bool hasWon) {
        if (LevelManager* levels = self.Get()) levels->LevelEnd(hasWon);
      };
}

void LevelManager::LevelEnd(bool hasWon) {
  // Stays set until the next Reset; the level itself is left running.
  hasEnded = true;
  if (GameManager* game = GameManager::Instance()) {
    game->LevelFinished(hasWon);
  } else {
    engine::LogError("LevelManager: no GameManager to report the level's end to");
  }
}

void LevelManager::Subscribe() {
  auto& input = GetWorld().GetSystem<engine::InputSystem>();
  // Overwrites the three handles, so the old ones must be released first; Setup sees to that
  // through Reset.
  fingerDown =
      input.SubscribeFingerDown(*this, [this](const engine::Finger& f) { HandleFingerDown(f); });
  fingerUpdate = input.SubscribeFingerUpdate(
      *this, [this](const engine::Finger& f) { HandleFingerUpdate(f); });
  fingerUp = input.SubscribeFingerUp(*this, [this](const engine::Finger& f) { HandleFingerUp(f); });
}

void LevelManager::Unsubscribe() {
  if (fingerDown.IsNone() && fingerUpdate.IsNone() && fingerUp.IsNone()) return;
  auto& input = GetWorld().GetSystem<engine::InputSystem>();
  input.Unsubscribe(fingerDown);
  input.Unsubscribe(fingerUpdate);
  input.Unsubscribe(fingerUp);
  // Emptied so that a second call returns early and IsSubscribed reads false.
  fingerDown = fingerUpdate = fingerUp = engine::InputSubscription();
}

void LevelManager::HandleFingerDown(const engine::Finger& finger) {
  // A touch on the UI blocks the start until a finger lifts, so a second finger on the level
  // meanwhile does not start it.
  if (finger.isOverUi) {
    isUITouch = true;
  } else if (!isUITouch && !hasStarted) {
    hasStarted = true;
  }
}

void LevelManager::HandleFingerUpdate(const engine::Finger&) {}

void LevelManager::HandleFingerUp(const engine::Finger&) { isUITouch = false; }

}  // namespace flow
