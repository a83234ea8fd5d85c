#pragma once
// A control that stands in the world, not on the screen: a tap on the play area whose ray
// from the main camera meets its box runs its handler. It hears taps only while active and
// enabled, so a hidden control cannot be pressed.
#include <functional>

#include "engine/camera/Ray.h"
#include "engine/core/Math.h"
#include "engine/input/Finger.h"
#include "engine/scene/Component.h"

namespace truck {

class TapControl : public engine::Component {
 public:
  // The box a tap must hit, in this object's own space.
  engine::Vec3 tapCenter{0.0f};
  engine::Vec3 tapSize{1.0f};
  std::function<void()> onTap;

  // Whether the world-space ray meets the box in front of its origin.
  bool Hits(const engine::Ray& ray) const;

  void Awake() override;

 private:
  void HandleTap(const engine::Finger& finger);
};

}  // namespace truck
