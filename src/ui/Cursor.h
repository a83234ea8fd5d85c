#pragma once
// The settings of an on-screen hand pointer, for tutorials and recordings. Nothing reads them
// yet, so it has no behaviour.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"

namespace game_ui {

class Cursor : public engine::Component {
 public:
  engine::Ref<engine::GameObject> hand;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Shadow> shadow;
  float tapDuration = 0.2f;
  engine::Vec3 fingerDownScale{1.0f, 0.8f, 1.0f};
};

}  // namespace game_ui
