#pragma once
// Sideways panning of the camera it sits on. A finger dragged across the play area (not one
// that went down on the UI) pans the camera against the finger, so the scene follows it;
// resetDuration seconds of game time after the last drag the camera glides back to rest.
// Only x ever changes: height, depth and rotation stay as authored.
//
//   at rest --drag >= threshold--> dragging --wait over / SetTargetPosition--> returning
//   any state --arrives at the target--> at rest;  returning --any drag--> dragging
#include "engine/core/Math.h"
#include "engine/input/Finger.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace view {

class CameraDrag : public engine::Component {
 public:
  // dragDepth at this value: measure drags at the camera's distance to the world origin.
  static constexpr float kDepthOfOrigin = 0.0f;
  // Used when the origin lies behind the camera.
  static constexpr float kFallbackDragDepth = 10.0f;

  float resetDuration = 3.0f;  // seconds of game time
  float moveSpeed = 3.0f;      // units per second while following drags
  float resetSpeed = 3.0f;     // units per second while returning or re-centring
  float threshold = 0.2f;      // least |delta.x| that starts a drag of a resting camera
  // How far in front of the camera a finger's movement is measured in world units.
  float dragDepth = kDepthOfOrigin;

  // One drag event's movement in world units; only x is used.
  void Drag(engine::Vec3 delta);
  // Moves the rest position to x = newTargetX and sends the camera there at resetSpeed.
  void SetTargetPosition(float newTargetX);

  engine::Vec3 DefaultPosition() const { return defaultPosition; }
  engine::Vec3 TargetPosition() const { return targetPosition; }
  bool IsMoving() const { return isMoving; }
  bool IsReseting() const { return isReseting; }
  // The pending return to rest, or none.
  engine::RoutineHandle ResetRoutine() const { return resetCameraPositionCoroutine; }

  void Start() override;
  void Update() override;

 private:
  engine::Routine ResetCameraPositionCoroutine();
  void OnFingerDrag(const engine::Finger& finger, engine::Vec3 delta);
  float MeasuredDepth() const;
  // Takes the camera's position as rest and target, once: before the first frame, or at the
  // first call that needs them if that comes earlier.
  void TakeRestPosition();

  engine::Vec3 defaultPosition{0.0f};
  engine::Vec3 targetPosition{0.0f};
  engine::RoutineHandle resetCameraPositionCoroutine;
  bool isMoving = false;
  bool isReseting = false;
  bool hasRestPosition = false;
};

}  // namespace view
