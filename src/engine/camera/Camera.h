#pragma once
// A view into the world: where it looks from its Transform (+z forward, y up, +x to the
// right of the screen), how it projects, and the mapping between screen pixels (origin at
// the bottom-left corner, see Display.h) and world points. The camera fills the whole screen.
//
// View space has +x right, +y up and +z forward, the same handedness as GL's clip space, so
// ProjectionMatrix maps straight into it with depth in [-1, 1].
#include <cstdint>
#include <optional>

#include "engine/camera/Ray.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class World;

enum class CameraProjection : uint8_t { Perspective, Orthographic };

class Camera final : public Component {
 public:
  static constexpr float kDefaultFieldOfView = 60.0f;
  static constexpr float kDefaultOrthographicSize = 5.0f;
  static constexpr float kDefaultNearClip = 0.3f;
  static constexpr float kDefaultFarClip = 1000.0f;

  // The first active, enabled camera tagged main, in the order the cameras woke; nullptr
  // when there is none.
  static Camera* Main(World& world);

  bool HasMainTag() const { return mainTag; }
  void SetMainTag(bool value) { mainTag = value; }

  CameraProjection Projection() const { return projection; }
  void SetProjection(CameraProjection value) { projection = value; }
  bool IsOrthographic() const { return projection == CameraProjection::Orthographic; }

  // Vertical field of view in degrees, for the perspective projection.
  float FieldOfView() const { return fieldOfView; }
  // Refuses, with an error line, an angle outside (0, 180).
  void SetFieldOfView(float degrees);
  // Half the visible height in world units, for the orthographic projection.
  float OrthographicSize() const { return orthographicSize; }
  // Refuses, with an error line, a size that is not positive.
  void SetOrthographicSize(float size);

  float NearClip() const { return nearClip; }
  float FarClip() const { return farClip; }
  // Refuses, with an error line, unless 0 < near < far.
  void SetClipPlanes(float nearPlane, float farPlane);

  // Width over height: the screen's, unless overridden.
  float Aspect() const;
  // Refuses, with an error line, an aspect that is not positive.
  void SetAspect(float aspect);
  // Back to following the screen.
  void ResetAspect() { aspectOverride.reset(); }
  bool HasAspectOverride() const { return aspectOverride.has_value(); }

  // Moves the picture across the screen without turning the camera, in clip-space units
  // (2 is the screen's width or height): the view's centre lands at (shift.x, shift.y) of
  // the -1..1 square. An off-centre lens, so a view can be framed beside a screen panel.
  Vec2 LensShift() const { return lensShift; }
  // Refuses, with an error line, a shift that is not finite.
  void SetLensShift(Vec2 shift);

  // The world point under a screen point; screen.z is the distance in front of the camera
  // along its viewing axis (not along the ray).
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // The screen point of a world point; z is its distance in front of the camera along the
  // viewing axis. A point behind a perspective camera comes back with a negative z and
  // mirrored x and y: check z before using them.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // The ray from the near plane through a screen point.
  Ray ScreenPointToRay(Vec2 screen) const;
  // How far the world moves between two screen points at a depth in front of the camera:
  // a finger's drag in world units.
  Vec3 ScreenDeltaToWorld(Vec2 from, Vec2 to, float depth) const;

  // World to view space (the camera's own axes, scale ignored).
  Mat4 ViewMatrix() const;
  // View space to GL clip space.
  Mat4 ProjectionMatrix() const;
  Mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  Vec2 ScreenSize() const;
  // Half the width and height of the view at a distance in front of the camera.
  Vec2 HalfExtentsAt(float depth) const;

  bool mainTag = false;
  CameraProjection projection = CameraProjection::Perspective;
  float fieldOfView = kDefaultFieldOfView;
  float orthographicSize = kDefaultOrthographicSize;
  float nearClip = kDefaultNearClip;
  float farClip = kDefaultFarClip;
  std::optional<float> aspectOverride;
  Vec2 lensShift{0.0f};
};

}  // namespace engine
