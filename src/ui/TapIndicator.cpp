#include "ui/TapIndicator.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/World.h"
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
  return GetWorld().GetSystem<engine::InputSystem>().SubscribeTap(
      *this, [this](const engine::Finger& finger) {
        if (!finger.isOverUi) Tap(finger.screenPosition);
      });
}

}  // namespace game_ui
