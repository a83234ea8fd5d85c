/*
 * Turns a shot into a steady stream of coins. Spawn fixes the rate and both end points, Update
 * builds up fractional coins and releases the whole ones, and SpawnCurrency gives each coin its
 * path; from then on the coin moves and removes itself.
 */
#include "ui/CurrencyCannon.h"

#include <algorithm>
#include <vector>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "ui/Currency.h"

namespace game_ui {

void CurrencyCannon::Spawn(int32_t ammunition, float duration) {
  // Clears the previous shot's count and points, but leaves its coins flying; only Cancel destroys
  // those.
  Reset();
  spawnCounter = 0.0f;
  remainingAmmunition = std::clamp(ammunition, 0, std::max(maxCurrencyCount, 0));
  // A shot with no time releases everything on its first frame rather than dividing by zero.
  spawnRatePerSecond = duration > 0.0f ? static_cast<float>(remainingAmmunition) / duration
                                       : static_cast<float>(remainingAmmunition) * 1e6f;
  if (engine::GameObject* from = spawner.Get()) {
    // Read once per shot: an anchor that moves later does not bend the paths. A missing anchor
    // leaves the zero from Reset, the cannon's own origin.
    startPosition = PointInCannonSpace(from->GetTransform());
  }
  if (engine::GameObject* to = target.Get()) {
    targetPosition = PointInCannonSpace(to->GetTransform());
  }
  hasStarted = true;
}

void CurrencyCannon::Cancel() {
  // A copy: destroying marks at once but the children stay listed until the flush.
  const std::vector<engine::Transform*> coins = GetTransform().Children();
  for (engine::Transform* coin : coins) GetWorld().Destroy(&coin->GetGameObject());
  Reset();
}

engine::Vec3 CurrencyCannon::PointInCannonSpace(const engine::Transform& anchor) const {
  const auto* own = GetGameObject().GetComponent<engine::RectLayout>();
  const auto* other = anchor.GetGameObject().GetComponent<engine::RectLayout>();
  const engine::Canvas* canvas = own != nullptr ? own->RootCanvas() : nullptr;
  if (own != nullptr && other != nullptr && canvas != nullptr) {
    // Screen rects are in pixels, so 200 pixels at a scale factor of 2 become 100 canvas units.
    const engine::Vec2 pixels = other->ScreenRect().Center() - own->ScreenRect().Center();
    const engine::Vec2 units = pixels / canvas->ScaleFactor();
    return engine::Vec3(units.x, units.y, 0.0f);
  }
  return GetTransform().InverseTransformPoint(anchor.Position());
}

void CurrencyCannon::Update() {
  if (!hasStarted || remainingAmmunition <= 0) return;
  spawnCounter += GetWorld().GetTime().DeltaTime() * spawnRatePerSecond;
  // Several coins can be due in one frame. Ten coins over 0.5 seconds make 20 per second, so a
  // frame of 0.125 seconds adds 2.5: two coins leave and 0.5 carries over.
  while (spawnCounter >= 1.0f && remainingAmmunition > 0) {
    SpawnCurrency(startPosition, targetPosition);
    spawnCounter -= 1.0f;
  }
}

void CurrencyCannon::SpawnCurrency(engine::Vec3 startPos, engine::Vec3 targetPos) {
  // Counted before the coin exists, so a prefab that yields no object still uses up its shot and
  // the loop in Update ends.
  --remainingAmmunition;
  engine::World& world = GetWorld();
  engine::Transform& cannon = GetTransform();
  engine::GameObject* from = spawner.Get();
  engine::GameObject* coin = nullptr;
  if (from != nullptr && GetGameObject().GetComponent<engine::RectLayout>() == nullptr) {
    const engine::Transform& at = from->GetTransform();
    coin = world.Instantiate(currencyPrefab, at.Position(), at.Rotation(), &cannon);
  } else {
    // On the UI a Transform position is only an offset; the coin starts at the spawner's
    // anchored place instead.
    coin = world.Instantiate(currencyPrefab, &cannon);
    if (coin != nullptr && from != nullptr) {
      Currency::PlaceInParent(*coin, PointInCannonSpace(from->GetTransform()));
    }
  }
  if (coin == nullptr) return;

  engine::Random& random = world.GetRandom();
  engine::Vec2 direction = random.InsideUnitCircle();
  const float length = glm::length(direction);
  // Scaled to length 1 so that the distance comes from the radius range alone; a point too near
  // the centre to have a direction gives no spread.
  direction = length > 1e-5f ? direction / length : engine::Vec2(0.0f);
  const float distance = random.Range(minSpawnRadius, maxSpawnRadius);
  if (auto* currency = coin->GetComponent<Currency>()) {
    currency->Setup(startPos, engine::Vec3(direction.x * distance, direction.y * distance, 0.0f),
                    targetPos - startPos);
  }
}

void CurrencyCannon::Reset() {
  remainingAmmunition = 0;
  hasStarted = false;
  spawnRatePerSecond = 0.0f;
  spawnCounter = 0.0f;
  startPosition = targetPosition = engine::Vec3(0.0f);
}

}  // namespace game_ui
