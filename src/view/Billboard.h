#pragma once
// Turns its object to the camera's rotation after every frame step, so the object (and its
// children) is always seen face-on, whatever its parents' rotation. The engine's
// BillboardMode does this at draw time for one mesh; this turns the transform itself.
#include "engine/camera/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace view {

class Billboard : public engine::Component {
 public:
  // The main camera when the component is created.
  engine::Ref<engine::Camera> cam;

  void Awake() override;
  void LateUpdate() override;
};

}  // namespace view
