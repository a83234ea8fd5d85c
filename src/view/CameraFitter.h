#pragma once
// Zooms a camera so a wanted rectangle of the world (size, in world units, framed around the
// world origin) stays fully visible on any screen shape: the field of view of a perspective
// camera, the orthographic size of an orthographic one. The fit is made each time the
// component is enabled and again whenever the camera's aspect changes (a window resized or a
// phone turned), not every frame.
//
// The rectangle is framed into the display's view area, the part of the screen the UI's
// panels leave free: the zoom shows it whole inside that part and an off-centre lens puts the
// view's centre in the middle of it, so nothing of it hides behind a panel.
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
  // Off: the whole screen frames the rectangle, for a level that places its view itself.
  bool fitViewArea = true;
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

  // The view area the fit used: the display's, or the whole screen without fitViewArea.
  void ViewArea(engine::Vec2& min, engine::Vec2& max);

  float fittedAspect = 0.0f;  // the aspect of the last fit; 0 before any
  engine::Vec2 fittedMin{0.0f};
  engine::Vec2 fittedMax{1.0f};
};

}  // namespace view
