#pragma once
// The bar over a chef's head. `canvas` is the part shown and hidden as a whole; it turns to
// the main camera every frame so the bar reads face-on. The fill quad grows from the bar's
// left end with the fill amount.
//
//   <bar object>  ProgressBar
//     Canvas       turned to the camera, active only while shown
//       Back       quad, the empty bar
//       Fill       quad, scaled in x by the fill amount, left-aligned
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace simulation {

class ProgressBar : public engine::Component {
 public:
  static constexpr float kWidth = 0.9f;
  static constexpr float kHeight = 0.14f;

  // A bar object under `parent` at `localOffset`, hidden, with its quads in the palette's
  // progress colours.
  static ProgressBar& Create(engine::GameObject& parent, engine::Vec3 localOffset);

  // Wires the parts a template made.
  void SetParts(engine::GameObject* canvasObject, engine::GameObject* fillObject);

  // Sets the fill to value clamped to [0, 1] (NaN counts as 0).
  void UpdateProgress(float value);
  // Shown and hidden through these, so a hidden bar costs its LateUpdate nothing.
  void Show();
  void Hide();

  float FillAmount() const { return fillAmount; }
  bool IsShown() const;
  engine::GameObject* Canvas() const { return canvas.Get(); }
  engine::GameObject* Fill() const { return progressBar.Get(); }

  void LateUpdate() override;

 private:
  void ApplyFill();

  engine::Ref<engine::GameObject> progressBar;  // the fill
  engine::Ref<engine::GameObject> canvas;
  float fillAmount = 0.0f;
  // False once the canvas is known hidden, so LateUpdate skips resolving it; starts true,
  // since a template may leave it shown.
  bool turning = true;
};

}  // namespace simulation
