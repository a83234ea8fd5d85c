/*
 * Scales a model up and back as two chained tweens, the second started when the first completes.
 */
#include "simulation/stations/AppearAnimation.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"

namespace simulation {

void PlayAppearAnimation(engine::Transform& model) {
  engine::TweenSystem& tweens = model.GetGameObject().GetWorld().GetSystem<engine::TweenSystem>();
  // The new pop starts from whatever scale the stopped one had reached; the way back ends at 1
  // regardless.
  tweens.Kill(model);
  // Held as a Ref because the model may be gone by the time the first leg completes.
  engine::Ref<engine::GameObject> target = &model.GetGameObject();
  tweens.ScaleTo(model, engine::Vec3(kAppearScale), kAppearLegSeconds)
      .SetEase(engine::Ease::OutSine)
      .OnComplete([&tweens, target] {
        if (engine::GameObject* object = target.Get()) {
          tweens.ScaleTo(object->GetTransform(), engine::Vec3(1.0f), kAppearLegSeconds)
              .SetEase(engine::Ease::InSine);
        }
      });
}

}  // namespace simulation
