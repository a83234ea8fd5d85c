#pragma once
// The bubble over a customer that shows the product it wants: a picture in the product's
// colour and a small copy of the product's model in front of it.
//
//   Bubble       (canvas) turned to the camera, active only while shown
//     Back       the white bubble
//     Picture    (image) tinted with the product's picture colour
//     Model      (modelHolder) holds the small copy
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"

namespace simulation {

class OrderBubble : public engine::Component {
 public:
  // Authored by the template: the picture, and the part shown and hidden as a whole.
  engine::Ref<engine::GameObject> image;
  engine::Ref<engine::GameObject> canvas;
  // Where the small model copy goes; none shows the picture alone.
  engine::Ref<engine::GameObject> modelHolder;

  void SetImage(const engine::Sprite& sprite);
  // Replaces the small copy with one of the product template's look.
  void SetModel(const engine::Prefab& productPrefab);
  // Shown and hidden through these, so a hidden bubble costs its LateUpdate nothing.
  void Show();
  void Hide();
  bool IsShown() const;

  void LateUpdate() override;

 private:
  engine::Ref<engine::GameObject> modelCopy;
  // False once the canvas is known hidden: most customers never show theirs, and LateUpdate
  // then skips resolving it. Starts true, since a template may leave it shown.
  bool turning = true;
};

}  // namespace simulation
