#pragma once
// Zooms a camera so a wanted rectangle of the world (size, in world units, framed around the
// world origin) stays fully visible on any screen shape: the field of view of a perspective
// camera, the orthographic size of an orthographic one. The fit is made each time the
// component is enabled and again whenever the camera's aspect changes (a window resized or a
// phone turned), not every frame.
#include "engine/camera/Camera.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace view {

class CameraFitter : public engine::Component {
 public:
  static constexpr engine::Vec2 kDefaultSize{1.8f, 3.0f};

  bool fit = true;
  engine::Vec2 size = kDefaultSize;  // width and height that must stay visible
  // The main camera when the component is created.
  engine::Ref<engine::Camera> cam;

  // Fits cam to size, when fit is set.
  void SetCamera();
  // Sets the vertical field of view in degrees, with no fitting.
  void SetFoV(float fov);
  // Sets half the visible height in world units, with no fitting.
  void SetOrthographicSize(float orthographicSize);

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  static float CalculateFOV(engine::Vec2 size, const engine::Camera& cam);
  static float CalculateOrthographicSize(engine::Vec2 size, const engine::Camera& cam);
  // cam, or the main camera when cam is gone; nullptr with an error line when there is none.
  engine::Camera* Resolve(const char* operation);

  float fittedAspect = 0.0f;  // the aspect of the last fit; 0 before any
};

}  // namespace view
