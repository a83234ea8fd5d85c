#pragma once
// Answers every tap on the play area at once: a small effect just in front of the camera,
// under the finger, then the tap event that the level's listeners (the director's OnTap) hear.
//
// A finger held still on the play area taps too, once it can no longer be a tap (past the
// input's tap time), then every HoldTapSeconds() while it stays down, each with its effect
// under the finger: a player who cannot tap quickly still gets the speed-up. A finger that
// went down on the UI, or that has moved past the tap slop (a camera drag), holds nothing, and
// a held finger that a popup has come up under taps nothing while it is there. A cancelled
// finger (a hidden page) taps nothing more.
#include <cstdint>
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
  // The director's default tap interval: what a hold uses with no level to ask.
  static constexpr float kDefaultHoldTapSeconds = 2.0f;
  // Ten a second: no finger taps faster, whatever a level's tuning says.
  static constexpr float kFastestHoldTapSeconds = 0.1f;

  engine::Prefab tapEffectPrefab = MakeSparklePrefab();
  float distanceFromCamera = 1.0f;
  // Unset: the main camera at the time of the tap.
  engine::Ref<engine::Camera> cam;
  std::vector<std::function<void()>> onTap;
  // How often a held finger taps, in real seconds, asked at each of its taps; unset:
  // kDefaultHoldTapSeconds.
  std::function<float()> holdTapInterval;

  // A burst of sparkles that removes itself once its last one has faded.
  static engine::Prefab MakeSparklePrefab();

  // Listeners run after every tap, in the order they were added.
  void AddTapListener(std::function<void()> listener);
  // Shows the effect for a tap at screenPosition (pixels, origin bottom-left), then raises onTap.
  void Tap(engine::Vec2 screenPosition);
  // Hooks Tap to the input system's taps that did not land on the UI, and held fingers to
  // their steady taps, for this indicator's life. Returns the taps' subscription.
  engine::InputSubscription Subscribe();
  // The interval a hold taps at now, never below kFastestHoldTapSeconds.
  float HoldTapSeconds() const;

  // Held fingers tap here, after the frame's input.
  void Update() override;

 private:
  struct Hold {
    int fingerId = 0;
    double downClock = 0.0;  // real clock when it went down
    double nextTap = -1.0;   // real clock of its next tap; -1: not holding yet
  };
  std::vector<Hold> holds;
};

}  // namespace game_ui
