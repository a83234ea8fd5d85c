#include "ui/TapIndicator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "content/Palette.h"

namespace game_ui {

engine::Prefab TapIndicator::MakeSparklePrefab() {
  return engine::Prefab{"TapEffect", [](engine::GameObject& root) {
                          engine::ParticleSettings burst;
                          burst.burstCount = 12;
                          burst.rate = 0.0f;
                          burst.duration = 0.05f;
                          burst.looping = false;
                          burst.destroyWhenDone = true;
                          burst.maxParticles = 16;
                          // Sizes and speeds suit a depth of about one unit.
                          burst.lifetime = 0.35f;
                          burst.lifetimeVariation = 0.3f;
                          burst.startSpeed = 0.35f;
                          burst.speedVariation = 0.4f;
                          burst.startSize = 0.035f;
                          burst.endSize = 0.0f;
                          burst.startColor = content::palette::kSparkle;
                          burst.endColor = content::palette::kTapRing.WithAlpha(0.0f);
                          burst.shape = engine::EmitterShape::Point;
                          root.AddComponent<engine::ParticleEffect>(burst);
                        }};
}

void TapIndicator::AddTapListener(std::function<void()> listener) {
  if (!listener) {
    engine::LogError("TapIndicator::AddTapListener: empty listener refused");
    return;
  }
  onTap.push_back(std::move(listener));
}

void TapIndicator::Tap(engine::Vec2 screenPosition) {
  engine::Camera* camera = cam.Get();
  if (camera == nullptr) camera = engine::Camera::Main(GetWorld());
  if (camera != nullptr) {
    const engine::Vec3 point =
        camera->ScreenToWorldPoint(engine::Vec3(screenPosition, distanceFromCamera));
    const engine::Quat rotation = camera->GetTransform().Rotation();
    GetWorld().Instantiate(tapEffectPrefab, point, rotation, &GetTransform());
  } else {
    // Between two levels (a restart) there is no level camera for a moment: the tap still
    // counts, only its effect has nowhere to go. Nothing is wrong, so nothing is logged.
    engine::LogDebug("TapIndicator: no camera to show a tap through");
  }
  // A copy: a listener may add listeners, which hear from the next tap.
  const std::vector<std::function<void()>> listeners = onTap;
  for (const auto& listener : listeners) listener();
}

engine::InputSubscription TapIndicator::Subscribe() {
  auto& input = GetWorld().GetSystem<engine::InputSystem>();
  input.SubscribeFingerDown(*this, [this](const engine::Finger& finger) {
    if (finger.isOverUi) return;
    // The same clock the input measures the finger's age with, in the same frame.
    holds.push_back(Hold{finger.id, GetWorld().GetTime().RealClock()});
  });
  input.SubscribeFingerUp(*this, [this, &input](const engine::Finger& finger) {
    auto hold = std::find_if(holds.begin(), holds.end(),
                             [&finger](const Hold& h) { return h.fingerId == finger.id; });
    if (hold == holds.end()) return;
    // Lifted just past the tap time, before its hold's first tap came round: neither a tap
    // nor yet a hold, so it taps once here.
    const bool missed = hold->nextTap < 0.0 && !finger.isDragging && !finger.isCancelled &&
                        finger.age > input.TapMaxSeconds();
    holds.erase(hold);
    if (missed) Tap(finger.screenPosition);
  });
  return input.SubscribeTap(*this, [this](const engine::Finger& finger) {
    if (!finger.isOverUi) Tap(finger.screenPosition);
  });
}

float TapIndicator::HoldTapSeconds() const {
  const float seconds = holdTapInterval ? holdTapInterval() : kDefaultHoldTapSeconds;
  return std::isfinite(seconds) ? std::max(seconds, kFastestHoldTapSeconds)
                                : kDefaultHoldTapSeconds;
}

void TapIndicator::Update() {
  if (holds.empty()) return;
  const auto& input = GetWorld().GetSystem<engine::InputSystem>();
  const double now = GetWorld().GetTime().RealClock();
  // A copy: a tap's listeners may restart the level, and fingers come and go meanwhile.
  const std::vector<Hold> held = holds;
  for (const Hold& hold : held) {
    const engine::Finger* finger = input.GetFinger(hold.fingerId);
    auto kept = std::find_if(holds.begin(), holds.end(),
                             [&hold](const Hold& h) { return h.fingerId == hold.fingerId; });
    if (kept == holds.end()) continue;
    if (finger == nullptr || finger->isDragging) {
      holds.erase(kept);  // a drag pans the camera and never holds, even once it stops
      continue;
    }
    // Measured as the input measures a tap's age, so a finger is a tap or a hold, never both.
    if (static_cast<float>(now - hold.downClock) <= input.TapMaxSeconds()) continue;
    const double interval = HoldTapSeconds();
    if (kept->nextTap < 0.0) {
      kept->nextTap = now + interval;  // its first tap: it can no longer be a tap itself
    } else if (now >= kept->nextTap) {
      // After a long frame the next tap is an interval from now, not a burst.
      kept->nextTap = std::max(kept->nextTap + interval, now + interval * 0.5);
    } else {
      continue;
    }
    const engine::Vec2 at = finger->screenPosition;
    // A popup that came up under the finger takes it: the kitchen is not tapped through it.
    if (GetWorld().GetSystem<engine::UiSystem>().IsOverUi(at)) continue;
    Tap(at);
  }
}

}  // namespace game_ui
