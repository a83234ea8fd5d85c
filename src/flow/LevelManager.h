#pragma once
// Owns the level being played. Setup tears the old level down, waits until it is really gone
// (the end-of-frame flush), copies the template under a fresh "LevelHolder" at the origin,
// listens to the fingers and shows the in-game screen.
//
// Everything of a level belongs to it: the copy under the holder, and every object made at run
// time through CreateLevelObject / InstantiateInLevel, which sit under the holder and are
// also listed, so one re-parented elsewhere goes too. After the frame in which Reset ran,
// nothing of the old level exists, updates or runs a routine.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Finger.h"
#include "engine/input/InputSubscription.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/services/Timer.h"
#include "engine/scene/Singleton.h"

namespace flow {

class LevelManager : public engine::Singleton<LevelManager> {
 public:
  static constexpr const char* kTypeName = "LevelManager";
  static constexpr const char* kHolderName = "LevelHolder";

  // Authored for the reward screens; nothing reads them yet.
  std::optional<engine::Prefab> confettiPrefab;
  engine::Vec3 confettiSpawnOffset{0.0f, 5.0f, 0.0f};
  float confettiDelay = 1.0f;
  float finishScreenDelay = 2.0f;
  float failedScreenDelay = 1.0f;
  int32_t rewardCoinCount = 100;

  // Offers LevelEnd to the level's director.
  void Initialize() override;

  // The holder of the current level; during a change of level, the old one until it is gone.
  engine::Ref<engine::GameObject> GetLevelHolder() const { return levelHolder; }
  // Replaces the current level by a copy of the template; nullptr (or a template without a
  // builder) removes the old level and builds nothing.
  void Setup(int32_t levelIndex, const engine::Prefab* levelPrefab);
  // Reports the level as ended; it stays and play goes on.
  void LevelEnd(bool hasWon);

  // An empty object of the current level, under its holder. Refused (error line, nullptr)
  // while no level is running.
  engine::GameObject* CreateLevelObject(std::string name);
  // A copy of a template that belongs to the current level, placed in world space.
  engine::GameObject* InstantiateInLevel(const engine::Prefab& prefab, engine::Vec3 position,
                                         engine::Quat rotation = engine::IdentityQuat());

  bool HasEnded() const { return hasEnded; }
  bool HasStarted() const { return hasStarted; }
  bool IsUITouch() const { return isUITouch; }
  int32_t LevelIndex() const { return levelIndex; }
  bool IsSubscribed() const { return !fingerDown.IsNone(); }

 private:
  void Reset();
  engine::Routine CreateLevel();
  // The holder when a level is up and not on its way out.
  engine::GameObject* LiveHolder() const;
  // Remembers a run-time object of the level; forgets the ones already gone now and then.
  void Track(engine::GameObject& object);
  void Subscribe();
  void Unsubscribe();
  void HandleFingerDown(const engine::Finger& finger);
  void HandleFingerUpdate(const engine::Finger& finger);
  void HandleFingerUp(const engine::Finger& finger);

  bool hasEnded = false;
  bool hasStarted = false;
  int32_t levelIndex = 0;
  bool isUITouch = false;
  std::optional<engine::Prefab> levelPrefab;
  engine::Ref<engine::GameObject> levelHolder;
  engine::Timer nextUIAppearTimer;

  std::vector<engine::Ref<engine::GameObject>> levelObjects;
  size_t pruneAt = 64;
  engine::InputSubscription fingerDown;
  engine::InputSubscription fingerUpdate;
  engine::InputSubscription fingerUp;
};

}  // namespace flow
