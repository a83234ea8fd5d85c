#pragma once
// Keeps the camera's rest position on a marker's x: whenever the marker moves (a truck that
// grew shifts its camera-follow target), the camera re-centres on it and rests there.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "view/CameraDrag.h"

namespace view {

class CameraFollow : public engine::Component {
 public:
  engine::Ref<engine::GameObject> followObject;
  engine::Ref<CameraDrag> cameraDrag;

  // The marker's world position last seen.
  engine::Vec3 Position() const { return position; }

  void Start() override;
  void Update() override;

 private:
  engine::Vec3 position{0.0f};
};

}  // namespace view
