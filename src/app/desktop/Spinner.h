#pragma once
// Turns its object about the up axis at a steady rate; both demos use it. LateUpdate, so the
// headless demo exercises that frame step too.
#include "engine/scene/World.h"

namespace app {

class Spinner : public engine::Component {
 public:
  explicit Spinner(float degreesPerSecond) : degreesPerSecond(degreesPerSecond) {}

  void LateUpdate() override {
    const float angle = glm::radians(degreesPerSecond * GetWorld().GetTime().DeltaTime());
    engine::Transform& t = GetTransform();
    t.SetLocalRotation(glm::angleAxis(angle, engine::Vec3(0, 1, 0)) * t.LocalRotation());
  }

 private:
  float degreesPerSecond;
};

}  // namespace app
