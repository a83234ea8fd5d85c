#pragma once
// Answers every tap on the play area at once: a small effect just in front of the camera,
// under the finger, then the tap event that the level's listeners (the director's OnTap) hear.
#include <functional>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Math.h"
#include "engine/input/InputSubscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"

namespace game_ui {

class TapIndicator : public engine::Component {
 public:
  engine::Prefab tapEffectPrefab = MakeSparklePrefab();
  float distanceFromCamera = 1.0f;
  // Unset: the main camera at the time of the tap.
  engine::Ref<engine::Camera> cam;
  std::vector<std::function<void()>> onTap;

  // A burst of sparkles that removes itself once its last one has faded.
  static engine::Prefab MakeSparklePrefab();

  // Listeners run after every tap, in the order they were added.
  void AddTapListener(std::function<void()> listener);
  // Shows the effect for a tap at screenPosition (pixels, origin bottom-left), then raises onTap.
  void Tap(engine::Vec2 screenPosition);
  // Hooks Tap to the input system's taps that did not land on the UI, for this indicator's life.
  engine::InputSubscription Subscribe();
};

}  // namespace game_ui
