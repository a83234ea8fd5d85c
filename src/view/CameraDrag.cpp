#include "view/CameraDrag.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/input/InputSystem.h"
#include "engine/render/MotionPreference.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "view/SamePosition.h"

namespace view {

void CameraDrag::Start() {
  TakeRestPosition();
  // Tied to this component: heard only while it is active and enabled, gone with it.
  GetWorld().GetSystem<engine::InputSystem>().SubscribeDrag(
      *this, MeasuredDepth(),
      [this](const engine::Finger& finger, engine::Vec3 delta) { OnFingerDrag(finger, delta); });
}

void CameraDrag::Update() {
  if (!isMoving && !isReseting) return;
  const float speed = isReseting ? resetSpeed : moveSpeed;
  engine::Transform& transform = GetTransform();
  // With less motion asked for, a move the player did not make by hand is a cut.
  const bool cut = isReseting && GetWorld().GetSystem<engine::MotionPreference>().Reduced();
  const float dt = GetWorld().GetTime().DeltaTime();
  const float step = cut && dt > 0.0f ? std::numeric_limits<float>::infinity() : speed * dt;
  const engine::Vec3 now = engine::MoveTowards(transform.Position(), targetPosition, step);
  if (!SamePosition(now, targetPosition)) {
    transform.SetPosition(now);
    return;
  }
  // Steps summed in float can stop a hair short; arriving means standing on the target.
  transform.SetPosition(targetPosition);
  isMoving = false;
  isReseting = false;
}

void CameraDrag::Drag(engine::Vec3 delta) {
  TakeRestPosition();
  // Small jitter does not wake a resting camera; once panning, every event counts.
  if (!isMoving && std::fabs(delta.x) < threshold) return;
  isMoving = true;
  isReseting = false;
  targetPosition.x -= delta.x;
  StopRoutine(resetCameraPositionCoroutine);
  resetCameraPositionCoroutine = StartRoutine(ResetCameraPositionCoroutine());
}

void CameraDrag::SetTargetPosition(float newTargetX) {
  TakeRestPosition();
  targetPosition.x = newTargetX;
  defaultPosition = engine::Vec3(newTargetX, targetPosition.y, targetPosition.z);
  isReseting = true;
}

engine::Routine CameraDrag::ResetCameraPositionCoroutine() {
  co_await engine::WaitSeconds(resetDuration);
  targetPosition = defaultPosition;
  isReseting = true;
}

void CameraDrag::OnFingerDrag(const engine::Finger& finger, engine::Vec3 delta) {
  // A finger that went down on a button or panel is the UI's, not the camera's.
  if (finger.isOverUi) return;
  Drag(delta);
}

float CameraDrag::MeasuredDepth() const {
  if (dragDepth > 0.0f) return dragDepth;
  // The world origin is what the level frames, so a finger there moves with the scene.
  const engine::Transform& transform = GetTransform();
  const float depth = glm::dot(-transform.Position(), transform.Forward());
  return depth > 0.0f ? depth : kFallbackDragDepth;
}

void CameraDrag::TakeRestPosition() {
  if (hasRestPosition) return;
  hasRestPosition = true;
  defaultPosition = GetTransform().Position();
  targetPosition = defaultPosition;
}

}  // namespace view
