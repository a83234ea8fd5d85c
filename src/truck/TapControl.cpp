/*
 * Calls a handler when a tap lands on the object's box. Awake subscribes to the world's taps; a
 * tap off the UI is turned into a ray by the main camera, and Hits tests that ray against the box
 * before the handler runs.
 */
#include "truck/TapControl.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/camera/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace truck {

bool TapControl::Hits(const engine::Ray& ray) const {
  // In the object's own space the box is axis-aligned, whatever turns or scales the object.
  const engine::Transform& transform = GetTransform();
  const engine::Vec3 origin = transform.InverseTransformPoint(ray.origin);
  const engine::Vec3 direction =
      transform.InverseTransformPoint(ray.origin + ray.direction) - origin;
  const engine::Vec3 low = tapCenter - tapSize * 0.5f;
  const engine::Vec3 high = tapCenter + tapSize * 0.5f;
  // Starting at 0 rejects a box behind the ray's origin, whose `leave` comes out negative, and
  // accepts one that the origin is inside.
  float enter = 0.0f;
  float leave = std::numeric_limits<float>::max();
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(direction[axis]) < 1e-12f) {
      if (origin[axis] < low[axis] || origin[axis] > high[axis]) return false;
      continue;
    }
    // Where the ray crosses this axis's two faces: origin -5, direction 2 and faces at -1 and 1
    // give 2 and 3. A negative direction yields them in reverse, hence the swap. The box is hit
    // when the spans of all axes overlap.
    float first = (low[axis] - origin[axis]) / direction[axis];
    float last = (high[axis] - origin[axis]) / direction[axis];
    if (first > last) std::swap(first, last);
    enter = std::max(enter, first);
    leave = std::min(leave, last);
    if (enter > leave) return false;
  }
  return true;
}

void TapControl::Awake() {
  GetWorld().GetSystem<engine::InputSystem>().SubscribeTap(
      *this, [this](const engine::Finger& finger) { HandleTap(finger); });
}

void TapControl::HandleTap(const engine::Finger& finger) {
  if (finger.isOverUi || !onTap) return;
  const engine::Camera* camera = engine::Camera::Main(GetWorld());
  if (camera == nullptr || !Hits(camera->ScreenPointToRay(finger.screenPosition))) return;
  // A copy: the handler may hide or remove this control.
  const std::function<void()> handler = onTap;
  handler();
}

}  // namespace truck
