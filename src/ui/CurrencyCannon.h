#pragma once
// Fires a burst of coins (its children) that spread out around the spawner and fly to the
// target, released evenly over a shot's duration. On the UI, the cannon's space is canvas
// units from its rect's centre, and the coins are anchored there.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game_ui {

class CurrencyCannon : public engine::Component {
 public:
  engine::Prefab currencyPrefab;
  float minSpawnRadius = 0.0f;
  float maxSpawnRadius = 0.0f;
  // Anchors on the same canvas as the cannon (or, off the UI, anywhere in the world).
  engine::Ref<engine::GameObject> spawner;
  engine::Ref<engine::GameObject> target;
  int32_t maxCurrencyCount = 50;

  // Fires a shot: up to maxCurrencyCount coins released over `duration` seconds (above 0).
  void Spawn(int32_t ammunition, float duration);
  // Removes every coin in flight and stops the shot.
  void Cancel();

  // Where a point of the scene lies in the cannon's own space.
  engine::Vec3 PointInCannonSpace(const engine::Transform& anchor) const;

  int32_t RemainingAmmunition() const { return remainingAmmunition; }
  bool HasStarted() const { return hasStarted; }
  float SpawnRatePerSecond() const { return spawnRatePerSecond; }
  float SpawnCounter() const { return spawnCounter; }
  engine::Vec3 StartPosition() const { return startPosition; }
  engine::Vec3 TargetPosition() const { return targetPosition; }

  void Update() override;

 private:
  void SpawnCurrency(engine::Vec3 startPos, engine::Vec3 targetPos);
  void Reset();

  int32_t remainingAmmunition = 0;
  bool hasStarted = false;
  float spawnRatePerSecond = 0.0f;
  float spawnCounter = 0.0f;
  engine::Vec3 startPosition{0.0f};
  engine::Vec3 targetPosition{0.0f};
};

}  // namespace game_ui
