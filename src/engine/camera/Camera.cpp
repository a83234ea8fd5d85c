/*
 * Maps between screen pixels, world points and clip space from the camera's Transform and lens
 * settings. The setters refuse bad values and keep the old ones, so the mapping code can divide by
 * these settings without checking them again. ScreenToWorldPoint and WorldToScreenPoint are
 * inverses built on HalfExtentsAt, and the ray and drag helpers build on the first.
 * ProjectionMatrix computes the same framing separately, so a change to one must be made in the
 * other. Awake and OnDestroy enter and remove the camera in the registry that Main asks.
 */
#include "engine/camera/Camera.h"

#include <cmath>
#include <string>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "engine/camera/CameraRegistry.h"
#include "engine/camera/Display.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Keeps the perspective divide finite for a point in the camera's own plane.
constexpr float kMinDepth = 1e-6f;

bool IsPositive(float value) { return std::isfinite(value) && value > 0.0f; }

}  // namespace

Camera* Camera::Main(World& world) { return world.GetSystem<CameraRegistry>().Main(); }

void Camera::Awake() { GetWorld().GetSystem<CameraRegistry>().Add(*this); }

void Camera::OnDestroy() { GetWorld().GetSystem<CameraRegistry>().Remove(*this); }

void Camera::SetFieldOfView(float degrees) {
  // The range test is negated as a whole so that NaN, which fails every comparison, is refused
  // too.
  if (!(degrees > 0.0f && degrees < 180.0f)) {
    LogError("Camera::SetFieldOfView: the angle must be between 0 and 180 degrees, got " +
             std::to_string(degrees) + "; keeping " + std::to_string(fieldOfView));
    return;
  }
  fieldOfView = degrees;
}

void Camera::SetOrthographicSize(float size) {
  if (!IsPositive(size)) {
    LogError("Camera::SetOrthographicSize: the size must be positive, got " + std::to_string(size) +
             "; keeping " + std::to_string(orthographicSize));
    return;
  }
  orthographicSize = size;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
  // The planes are checked and set as a pair, so 0 < near < far holds at all times.
  // ScreenPointToRay needs the near plane above zero.
  if (!IsPositive(nearPlane) || !std::isfinite(farPlane) || !(farPlane > nearPlane)) {
    LogError("Camera::SetClipPlanes: need 0 < near < far, got " + std::to_string(nearPlane) +
             " and " + std::to_string(farPlane) + "; keeping the planes as they are");
    return;
  }
  nearClip = nearPlane;
  farClip = farPlane;
}

float Camera::Aspect() const {
  return aspectOverride ? *aspectOverride : GetWorld().GetSystem<Display>().Aspect();
}

void Camera::SetAspect(float aspect) {
  if (!IsPositive(aspect)) {
    LogError("Camera::SetAspect: the aspect must be positive, got " + std::to_string(aspect) +
             "; keeping the current one");
    return;
  }
  aspectOverride = aspect;
}

void Camera::SetLensShift(Vec2 shift) {
  if (!std::isfinite(shift.x) || !std::isfinite(shift.y)) {
    LogError("Camera::SetLensShift: the shift must be finite; keeping the current one");
    return;
  }
  lensShift = shift;
}

Vec2 Camera::ScreenSize() const { return GetWorld().GetSystem<Display>().Size(); }

// At 60 degrees and depth 10 the half height is 10 * tan(30°), about 5.77, and an aspect of 2
// makes the half width about 11.55. Orthographic extents ignore the depth.
Vec2 Camera::HalfExtentsAt(float depth) const {
  const float halfHeight =
      IsOrthographic() ? orthographicSize : depth * std::tan(glm::radians(fieldOfView) * 0.5f);
  return Vec2(halfHeight * Aspect(), halfHeight);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  // Pixels become the -1..1 square, then the lens shift is taken off. On a screen 800 wide, x =
  // 600 gives 0.5; with a shift of 0.5 that is 0, the viewing axis.
  const Vec2 ndc = Vec2(screen) / ScreenSize() * 2.0f - 1.0f - lensShift;
  const Vec2 half = HalfExtentsAt(screen.z);
  const Vec3 view(ndc.x * half.x, ndc.y * half.y, screen.z);
  const Transform& transform = GetTransform();
  return transform.Position() + transform.Rotation() * view;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Transform& transform = GetTransform();
  // The conjugate of a unit quaternion is its inverse, so this undoes the camera's rotation once
  // its position is subtracted.
  const Vec3 view = glm::conjugate(transform.Rotation()) * (world - transform.Position());
  float depth = view.z;
  // The substitute depth serves the division alone; the z returned is still the true one.
  if (!IsOrthographic() && std::abs(depth) < kMinDepth) depth = kMinDepth;
  const Vec2 half = HalfExtentsAt(depth);
  const Vec2 ndc = Vec2(view.x / half.x, view.y / half.y) + lensShift;
  const Vec2 screen = (ndc + 1.0f) * 0.5f * ScreenSize();
  return Vec3(screen, view.z);
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  const Vec3 origin = ScreenToWorldPoint(Vec3(screen, nearClip));
  const Transform& transform = GetTransform();
  Vec3 direction = transform.Forward();
  // Perspective rays fan out from the camera's position, so the direction runs from there to the
  // point on the near plane. Orthographic rays all run parallel to the camera's forward axis.
  if (!IsOrthographic()) direction = glm::normalize(origin - transform.Position());
  return Ray{origin, direction};
}

Vec3 Camera::ScreenDeltaToWorld(Vec2 from, Vec2 to, float depth) const {
  // Both points use the same depth, so the camera's position cancels out and the result lies
  // parallel to the screen.
  return ScreenToWorldPoint(Vec3(to, depth)) - ScreenToWorldPoint(Vec3(from, depth));
}

Mat4 Camera::ViewMatrix() const {
  const Transform& transform = GetTransform();
  // The translation applies first, bringing the camera to the origin, and the inverse rotation
  // second; swapping them would turn the world about its own origin instead of about the camera.
  return glm::mat4_cast(glm::conjugate(transform.Rotation())) *
         glm::translate(Mat4(1.0f), -transform.Position());
}

Mat4 Camera::ProjectionMatrix() const {
  const float aspect = Aspect();
  Mat4 projection;
  if (IsOrthographic()) {
    const float halfWidth = orthographicSize * aspect;
    projection = glm::orthoLH_NO(-halfWidth, halfWidth, -orthographicSize, orthographicSize,
                                 nearClip, farClip);
  } else {
    projection = glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
  }
  // The shift is added before the divide (times w), so it moves every depth alike on screen.
  if (lensShift == Vec2(0.0f)) return projection;
  return glm::translate(Mat4(1.0f), Vec3(lensShift, 0.0f)) * projection;
}

}  // namespace engine
