#include "view/CameraFitter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/camera/Display.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace view {
namespace {

constexpr float kRadiansToDegrees = 57.29578f;

// A camera being destroyed is as good as gone.
engine::Camera* Live(const engine::Ref<engine::Camera>& ref) {
  engine::Camera* camera = ref.Get();
  return camera != nullptr && !camera->IsBeingDestroyed() ? camera : nullptr;
}

// The main camera; a camera on this very object counts even before it has woken, since
// siblings wake in the order they were added.
engine::Camera* FindCamera(engine::Component& self) {
  if (engine::Camera* main = engine::Camera::Main(self.GetWorld())) return main;
  return self.GetGameObject().GetComponent<engine::Camera>();
}

}  // namespace

void CameraFitter::Awake() { cam = FindCamera(*this); }

void CameraFitter::OnEnable() { SetCamera(); }

void CameraFitter::LateUpdate() {
  if (!fit || fittedAspect == 0.0f) return;
  engine::Camera* camera = Live(cam);
  if (camera == nullptr) return;
  engine::Vec2 lo, hi;
  ViewArea(lo, hi);
  if (camera->Aspect() != fittedAspect || lo != fittedMin || hi != fittedMax) SetCamera();
}

void CameraFitter::ViewArea(engine::Vec2& min, engine::Vec2& max) {
  min = engine::Vec2(0.0f);
  max = engine::Vec2(1.0f);
  if (!fitViewArea) return;
  const engine::Display& display = GetWorld().GetSystem<engine::Display>();
  min = display.ViewAreaMin();
  max = display.ViewAreaMax();
}

void CameraFitter::SetCamera() {
  if (!fit) return;
  engine::Camera* camera = Resolve("SetCamera");
  if (camera == nullptr) return;
  fittedAspect = camera->Aspect();
  ViewArea(fittedMin, fittedMax);
  // The whole screen must show this much for the area's share of it to show `size`.
  const engine::Vec2 whole = size / (fittedMax - fittedMin);
  camera->SetLensShift(fittedMin + fittedMax - 1.0f);
  if (camera->IsOrthographic()) {
    camera->SetOrthographicSize(CalculateOrthographicSize(whole, *camera));
  } else {
    camera->SetFieldOfView(CalculateFOV(whole, *camera));
  }
}

void CameraFitter::SetFoV(float fov) {
  if (engine::Camera* camera = Resolve("SetFoV")) camera->SetFieldOfView(fov);
}

void CameraFitter::SetOrthographicSize(float orthographicSize) {
  if (engine::Camera* camera = Resolve("SetOrthographicSize")) {
    camera->SetOrthographicSize(orthographicSize);
  }
}

float CameraFitter::CalculateFOV(engine::Vec2 size, const engine::Camera& cam) {
  const float aspect = cam.Aspect();
  // The origin is what is framed, wherever the camera looks.
  const float distance = glm::length(cam.GetTransform().Position());
  // A screen narrower than the rectangle must show more height so the full width fits.
  const float height = aspect < size.x / size.y ? size.x / aspect : size.y;
  return 2.0f * std::atan(height * 0.5f / distance) * kRadiansToDegrees;
}

float CameraFitter::CalculateOrthographicSize(engine::Vec2 size, const engine::Camera& cam) {
  const float widthHalfHeight = size.x / cam.Aspect() * 0.5f;
  const float heightHalfHeight = size.y * 0.5f;
  return std::max(widthHalfHeight, heightHalfHeight);
}

engine::Camera* CameraFitter::Resolve(const char* operation) {
  if (Live(cam) == nullptr) cam = FindCamera(*this);
  engine::Camera* camera = Live(cam);
  if (camera == nullptr) {
    engine::LogError("CameraFitter on " + GetGameObject().Name() + ": " + operation +
                     " has no camera to fit (no main camera in the scene)");
  }
  return camera;
}

}  // namespace view
