#pragma once
// One flying coin of the reward burst: it spreads out from where it was fired, then flies to
// the target, and removes itself. Its positions are in its parent's (the cannon's) space; on
// the UI that is its anchoredPosition (x, y), elsewhere its local position.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace game_ui {

class Currency : public engine::Component {
 public:
  float spreadPhaseDuration = 1.0f;
  float pullPhaseDuration = 0.6f;

  // A gold disc `diameter` canvas units across carrying a Currency.
  static engine::Prefab MakePrefab(float diameter);
  // Places a position in the parent's space on a coin: the anchored position on the UI.
  static void PlaceInParent(engine::GameObject& object, engine::Vec3 position);

  void Setup(engine::Vec3 startPos, engine::Vec3 shiftOffset, engine::Vec3 targetOffset);

  float Lifetime() const { return lifetime; }
  engine::Vec3 StartPosition() const { return startPosition; }
  engine::Vec3 ShiftPosition() const { return shiftPosition; }
  engine::Vec3 EndPosition() const { return endPosition; }

  void Update() override;

 private:
  float lifetime = 0.0f;
  engine::Vec3 startPosition{0.0f};
  engine::Vec3 shiftPosition{0.0f};
  engine::Vec3 endPosition{0.0f};
};

}  // namespace game_ui
